// libFuzzer target: the preference store's opener on any store file and write-ahead log. The
// input's first four bytes (little-endian) give the length of the store file; the rest after it
// is the log. The store is opened as a start would open it (recovery and salvage included), read,
// written once and closed. A crash, a hang or a sanitizer report is a defect.
//
// FP_FUZZ_MAKE_SEEDS=DIR writes a few seed inputs (stores made by the store itself) and exits.

#include "FuzzScratch.h"
#include "platform/log/Log.h"
#include "platform/prefs/Prefs.h"

#include <spdlog/spdlog.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

namespace fs = std::filesystem;

fs::path gDir;

std::string readFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeFile(const fs::path& file, const char* data, size_t size) {
  std::ofstream(file, std::ios::binary | std::ios::trunc).write(data, static_cast<std::streamsize>(size));
}

// One seed: a store with `values` values, its log kept (as a kill leaves it) or checkpointed.
void makeSeed(const fs::path& out, int values, bool keepLog) {
  const fs::path live = gDir / "live";
  const fs::path copy = gDir / "copy";
  fs::remove_all(live);
  fs::create_directories(copy);
  {
    auto prefs = fp::Prefs::open(live);
    for (int i = 0; i < values; ++i) prefs->setInt("k" + std::to_string(i), i);
    prefs->setString("IsRated", "true");
    if (keepLog) {
      fs::copy_file(live / "prefs.db", copy / "prefs.db", fs::copy_options::overwrite_existing);
      fs::copy_file(live / "prefs.db-wal", copy / "prefs.db-wal", fs::copy_options::overwrite_existing);
    }
  }
  if (!keepLog) fs::copy_file(live / "prefs.db", copy / "prefs.db", fs::copy_options::overwrite_existing);
  const std::string db = readFile(copy / "prefs.db");
  const std::string wal = keepLog ? readFile(copy / "prefs.db-wal") : std::string();
  const uint32_t n = static_cast<uint32_t>(db.size());
  std::string input(reinterpret_cast<const char*>(&n), 4);
  writeFile(out, (input + db + wal).data(), 4 + db.size() + wal.size());
  fs::remove_all(copy);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  gDir = fuzz::quietScratch("the store opener", "store");
  fs::create_directories(gDir);
  if (const char* seeds = std::getenv("FP_FUZZ_MAKE_SEEDS")) {
    fs::create_directories(seeds);
    makeSeed(fs::path(seeds) / "small", 3, false);
    makeSeed(fs::path(seeds) / "small-with-log", 3, true);
    makeSeed(fs::path(seeds) / "pages", 300, false);
    makeSeed(fs::path(seeds) / "pages-with-log", 12, true);
    fs::remove_all(gDir);
    std::exit(0);
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const fs::path dir = gDir / "store";
  fs::remove_all(dir);
  fs::create_directories(dir);
  uint32_t n = 0;
  if (size >= 4) std::memcpy(&n, data, 4);
  const size_t body = size >= 4 ? size - 4 : 0;
  const size_t dbSize = std::min<size_t>(n, body);
  const char* bytes = reinterpret_cast<const char*>(data) + (size >= 4 ? 4 : 0);
  writeFile(dir / "prefs.db", bytes, dbSize);
  if (body > dbSize) writeFile(dir / "prefs.db-wal", bytes + dbSize, body - dbSize);
  {
    auto prefs = fp::Prefs::open(dir);
    (void)prefs->getInt("selectedLevel");
    (void)prefs->getString("IsRated");
    for (const auto& key : prefs->keys()) (void)prefs->hasKey(key);
    prefs->setInt("selectedLevel", 2);
  }
  return 0;
}
