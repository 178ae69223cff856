// The write-ahead log as a crash or a bad disk leaves it. SQLite replays a log up to its first bad
// frame and drops the rest without a word: a damaged log once lost values silently and was then
// removed.
#include "platform/prefs/Prefs.h"

#include "TempDir.h"
#include "platform/log/Log.h"
#include "platform/prefs/detail/WalCheck.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace fp {
namespace {

namespace fs = std::filesystem;

constexpr int kWrites = 200;

// A store whose log holds kWrites committed changes not yet copied into the file, as a kill
// leaves it: both files copied from `live` while its store is still open.
void makeStoreWithLog(const fs::path& live, const fs::path& copy) {
  auto prefs = Prefs::open(live);
  for (int i = 0; i < kWrites; ++i) prefs->setInt("k" + std::to_string(i), i);
  fs::copy_file(live / "prefs.db", copy / "prefs.db");
  fs::copy_file(live / "prefs.db-wal", copy / "prefs.db-wal");
}

std::vector<fs::path> keptLogs(const fs::path& dir) {
  std::vector<fs::path> kept;
  for (const auto& e : fs::directory_iterator(dir))
    if (e.path().filename().string().starts_with("prefs.db-wal.corrupt-")) kept.push_back(e.path());
  return kept;
}

struct LogCase {
  const char* name;
  std::function<std::string(const std::string&)> apply;  // the log's bytes -> as found
  bool damaged;
};

void PrintTo(const LogCase& value, std::ostream* os) { *os << value.name; }

const LogCase kCases[] = {
    {"Intact", [](const std::string& b) { return b; }, false},
    // A kill in the middle of writing the last frame: that change never returned, nothing is lost.
    {"LastFrameTorn", [](const std::string& b) { return b.substr(0, b.size() - 1000); }, false},
    {"LastFrameScrambled",
     [](const std::string& b) {
       std::string out = b;
       out[out.size() - 10] ^= 0x5a;
       return out;
     },
     false},
    {"ByteFlippedInTheMiddle",
     [](const std::string& b) {
       std::string out = b;
       out[out.size() / 2] ^= 0x01;
       return out;
     },
     true},
    {"HeaderChecksumBroken",
     [](const std::string& b) {
       std::string out = b;
       out[20] ^= 0x10;  // the second salt: every frame stops matching it too
       return out;
     },
     true},
};

class PrefsWal : public testing::TestWithParam<LogCase> {};

TEST_P(PrefsWal, DamageIsReportedAndTheLogKeptAside) {
  test::TempDir live, dir;
  makeStoreWithLog(live.path(), dir.path());
  const fs::path wal = dir / "prefs.db-wal";
  const std::string found = GetParam().apply(test::readBytes(wal));
  test::writeBytes(wal, found);

  log::LogCapture capture;
  auto prefs = Prefs::open(dir.path());
  EXPECT_FALSE(prefs->memoryOnly());
  const auto kept = keptLogs(dir.path());
  if (!GetParam().damaged) {
    EXPECT_FALSE(capture.contains("damaged"));
    EXPECT_TRUE(kept.empty());
    // Every change but the one being written when the log was cut is there.
    for (int i = 0; i < kWrites - 1; ++i) ASSERT_EQ(prefs->getInt("k" + std::to_string(i), -1), i);
    return;
  }
  EXPECT_TRUE(capture.contains("the write-ahead log '" + wal.string() + "' is damaged"));
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_TRUE(test::readBytes(kept[0]) == found) << "the kept log differs from the one found";
  EXPECT_TRUE(capture.contains("kept a copy as '" + kept[0].string() + "'"));
  // The store goes on with what the log gave; a later start reports nothing more.
  prefs->setInt("after", 1);
  prefs.reset();
  log::LogCapture again;
  EXPECT_EQ(Prefs::open(dir.path())->getInt("after"), 1);
  EXPECT_FALSE(again.contains("damaged"));
}

INSTANTIATE_TEST_SUITE_P(Store, PrefsWal, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PrefsWalCheck, CountsTheFramesSqliteReplays) {
  test::TempDir live, dir;
  makeStoreWithLog(live.path(), dir.path());
  const fs::path wal = dir / "prefs.db-wal";
  const detail::WalReport whole = detail::checkWal(wal);
  EXPECT_FALSE(whole.damaged);
  EXPECT_GE(whole.frames, static_cast<size_t>(kWrites));
  EXPECT_EQ(whole.replayed, whole.frames);

  std::string bytes = test::readBytes(wal);
  bytes[bytes.size() / 2] ^= 0x01;
  test::writeBytes(wal, bytes);
  const detail::WalReport broken = detail::checkWal(wal);
  EXPECT_TRUE(broken.damaged);
  EXPECT_EQ(broken.frames, whole.frames);
  EXPECT_LT(broken.replayed, whole.frames / 2 + 1);
  EXPECT_GT(broken.replayed, whole.frames / 2 - 3);
}

}  // namespace
}  // namespace fp
