#pragma once
// Reading a write-ahead log as SQLite will replay it. SQLite stops at the first frame whose
// checksum fails and drops everything after it without a word; this finds such a break so that
// the store can say so and keep the log aside.

#include <cstddef>
#include <filesystem>
#include <string>

namespace fp::detail {

struct WalReport {
  size_t frames = 0;     // frames of the current generation present in the file
  size_t replayed = 0;   // of those, the frames SQLite will replay (up to the last valid commit)
  size_t commits = 0;    // transactions among the replayed frames
  // Committed frames after the first bad one: their transactions had been written whole (a
  // later commit follows), so the break is damage, not a write the process never finished.
  bool damaged = false;
  std::string problem;   // what is wrong, when damaged
};

// `wal` is the "-wal" file beside a store file; a missing or empty file reports nothing.
WalReport checkWal(const std::filesystem::path& wal);

}  // namespace fp::detail
