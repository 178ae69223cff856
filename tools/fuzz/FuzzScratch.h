#pragma once
// What a fuzz target sets up first: one line saying what it fuzzes, then the game's log off (the
// inputs' own refusals would bury libFuzzer's lines), and a scratch path of this process,
// memory-backed where there is one (the store syncs every write, which a disk makes slow),
// removed whole at exit.

#include <spdlog/spdlog.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/log/Log.h"

namespace fuzz {

inline std::filesystem::path& scratchPath() {
  static std::filesystem::path p;
  return p;
}

// `what` names the target in its one log line; the path is "fp-fuzz-<name>-<pid><suffix>".
inline std::filesystem::path quietScratch(const std::string& what, const std::string& name,
                                          const std::string& suffix = {}) {
  namespace fs = std::filesystem;
  fp::log::error("fuzz: {}; its log lines are off from here", what);
  if (auto l = spdlog::get("frostpin")) l->set_level(spdlog::level::off);
  std::error_code ec;
  const fs::path base = fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
  scratchPath() = base / ("fp-fuzz-" + name + "-" + std::to_string(getpid()) + suffix);
  std::atexit([] {
    std::error_code ignored;
    fs::remove_all(scratchPath(), ignored);
  });
  return scratchPath();
}

// The input as a file, for a target whose code under test reads one.
inline void writeInput(const std::filesystem::path& file, const uint8_t* data, size_t size) {
  std::ofstream(file, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

}  // namespace fuzz
