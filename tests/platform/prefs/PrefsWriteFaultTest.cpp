// Writes the disk refuses: the old value stays on disk, the new one is held in memory, and both
// reach the disk on the first change after the fault clears.
#include "platform/prefs/Prefs.h"

#include "TempDir.h"
#include "drill/FaultVfs.h"
#include "platform/log/Log.h"

#include <cerrno>

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <functional>
#include <optional>
#include <sys/stat.h>

namespace fp {
namespace {

namespace fs = std::filesystem;

// What the file holds for `key`, read through a connection of its own (nullopt when absent).
std::optional<std::string> onDisk(const fs::path& file, const std::string& key) {
  sqlite3* db = nullptr;
  std::optional<std::string> value;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?1", -1, &stmt, nullptr);
    sqlite3_bind_text(stmt, 1, key.c_str(), -1, SQLITE_TRANSIENT);
    if (sqlite3_step(stmt) == SQLITE_ROW)
      value = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    sqlite3_finalize(stmt);
  }
  sqlite3_close(db);
  return value;
}

// A second connection holding the write lock, as another process writing the file would.
class WriteLock {
 public:
  explicit WriteLock(const fs::path& file) {
    sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr);
    EXPECT_EQ(sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  }
  ~WriteLock() { release(); }
  void release() {
    if (!db_) return;
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(db_);
    db_ = nullptr;
  }

 private:
  sqlite3* db_ = nullptr;
};

// Starts a fault on the store's file; the returned call clears it.
struct Fault {
  const char* name;
  const char* sqliteText;  // part of SQLite's error text the log line must carry
  std::function<std::function<void()>(Prefs&)> start;
  // A failed sync leaves the change written but unconfirmed: a store closed under it finds the
  // file holding the new value, which it could not know.
  bool writesReachTheFile = false;
};

void PrintTo(const Fault& value, std::ostream* os) { *os << value.name; }

// Every connection of this test program goes through the fault layer, faults off unless a case
// turns them on: the other cases show that the layer itself changes nothing.
const bool kFaultLayer = (drill::installFaultVfs(), true);

// A fault of the file layer: every write (or sync) fails with `code` until cleared.
std::function<std::function<void()>(Prefs&)> layerFault(void (*set)(int, int), int code, int sysErrno = 0) {
  return [set, code, sysErrno](Prefs&) -> std::function<void()> {
    set(code, sysErrno);
    return [set] { set(0, 0); };
  };
}

const Fault kFaults[] = {
    {"DiskFullOnWrite", "database or disk is full", layerFault(drill::failWrites, SQLITE_FULL)},
    {"IoErrorOnWrite", "disk I/O error", layerFault(drill::failWrites, SQLITE_IOERR_WRITE)},
    {"IoErrorOnSync", "disk I/O error", layerFault(drill::failSyncs, SQLITE_IOERR_FSYNC), true},
    {"ReadOnlyConnection", "readonly database",
     [](Prefs& prefs) -> std::function<void()> {
       prefs.setWriteFaultForTest(true);
       return [&prefs] { prefs.setWriteFaultForTest(false); };
     }},
    {"FileLockedByAnotherWriter", "database is locked",
     [](Prefs& prefs) -> std::function<void()> {
       auto lock = std::make_shared<WriteLock>(prefs.file());
       return [lock] { lock->release(); };
     }},
};

class PrefsWriteFault : public testing::TestWithParam<Fault> {
 protected:
  void SetUp() override {
    prefs = Prefs::open(dir.path());
    ASSERT_FALSE(prefs->memoryOnly());
    prefs->setInt("totalMoney", 100);
    prefs->setString("IsRated", "false");
    prefs->setInt("gone", 1);
  }
  // A case that stops half-way leaves no fault behind for the next.
  void TearDown() override {
    drill::failWrites(0);
    drill::failSyncs(0);
  }
  fs::path file() const { return dir / "prefs.db"; }

  test::TempDir dir;
  std::unique_ptr<Prefs> prefs;
};

TEST_P(PrefsWriteFault, KeepsTheOldValueOnDiskAndTheNewOneInMemoryUntilTheDiskRecovers) {
  log::LogCapture capture;
  const auto clear = GetParam().start(*prefs);
  prefs->setInt("totalMoney", 250);
  prefs->setString("IsRated", "true");
  prefs->deleteKey("gone");

  EXPECT_TRUE(capture.contains("could not store 'totalMoney' in '" + file().string() + "': "));
  EXPECT_TRUE(capture.contains("could not store 'IsRated'"));
  EXPECT_TRUE(capture.contains("could not delete 'gone'"));
  EXPECT_TRUE(capture.contains(GetParam().sqliteText));
  EXPECT_EQ(prefs->getInt("totalMoney"), 250);
  EXPECT_EQ(prefs->getString("IsRated"), "true");
  EXPECT_FALSE(prefs->hasKey("gone"));
  EXPECT_EQ(prefs->pendingWrites(), 3u);
  EXPECT_EQ(onDisk(file(), "totalMoney"), "100");
  EXPECT_EQ(onDisk(file(), "IsRated"), "false");
  EXPECT_EQ(onDisk(file(), "gone"), "1");

  clear();
  prefs->setInt("soundKey", 1);
  EXPECT_EQ(prefs->pendingWrites(), 0u);
  EXPECT_TRUE(capture.contains("wrote the 3 changes held in memory"));
  prefs.reset();
  auto reopened = Prefs::open(dir.path());
  EXPECT_EQ(reopened->getInt("totalMoney"), 250);
  EXPECT_EQ(reopened->getString("IsRated"), "true");
  EXPECT_FALSE(reopened->hasKey("gone"));
  EXPECT_EQ(reopened->getInt("soundKey"), 1);
}

TEST_P(PrefsWriteFault, ARefusedDeleteAllIsRedoneLater) {
  const auto clear = GetParam().start(*prefs);
  log::LogCapture capture;
  prefs->deleteAll();
  prefs->setInt("selectedLevel", 2);
  EXPECT_TRUE(capture.contains("could not delete all values"));
  EXPECT_EQ(onDisk(file(), "totalMoney"), "100");
  clear();
  prefs->setInt("musicKey", 1);
  prefs.reset();
  auto reopened = Prefs::open(dir.path());
  EXPECT_FALSE(reopened->hasKey("totalMoney"));
  EXPECT_FALSE(reopened->hasKey("IsRated"));
  EXPECT_EQ(reopened->getInt("selectedLevel"), 2);
  EXPECT_EQ(reopened->getInt("musicKey"), 1);
}

TEST_P(PrefsWriteFault, ClosingGivesHeldChangesALastTry) {
  const auto clear = GetParam().start(*prefs);
  prefs->setInt("totalMoney", 300);
  clear();
  prefs.reset();
  EXPECT_EQ(onDisk(file(), "totalMoney"), "300");
}

TEST_P(PrefsWriteFault, ClosingWhileTheDiskStillRefusesSaysWhatIsLost) {
  const auto fault = GetParam().start(*prefs);  // never cleared: the store closes under it
  prefs->setInt("totalMoney", 300);
  log::LogCapture capture;
  prefs.reset();
  EXPECT_TRUE(capture.contains("closing '" + file().string() +
                               "' with changes the disk refused ('totalMoney')"));
  EXPECT_EQ(onDisk(file(), "totalMoney"), GetParam().writesReachTheFile ? "300" : "100");
}

TEST_P(PrefsWriteFault, ARefusedBatchKeepsAllItsValuesAndWritesThemTogetherLater) {
  log::LogCapture capture;
  const auto clear = GetParam().start(*prefs);
  {
    Prefs::Batch batch(*prefs);
    prefs->setInt("selectedLevel", 2);
    prefs->setInt("totalMoney", 150);
    prefs->deleteKey("gone");
  }
  EXPECT_TRUE(capture.contains("could not store 'gone', 'selectedLevel', 'totalMoney' in '" + file().string()));
  EXPECT_TRUE(capture.contains(GetParam().sqliteText));
  EXPECT_EQ(prefs->getInt("totalMoney"), 150);
  EXPECT_EQ(prefs->pendingWrites(), 3u);
  EXPECT_EQ(onDisk(file(), "totalMoney"), "100");
  EXPECT_EQ(onDisk(file(), "selectedLevel"), std::nullopt);

  clear();
  prefs->setInt("soundKey", 1);
  EXPECT_EQ(prefs->pendingWrites(), 0u);
  EXPECT_EQ(onDisk(file(), "totalMoney"), "150");
  EXPECT_EQ(onDisk(file(), "selectedLevel"), "2");
  EXPECT_EQ(onDisk(file(), "gone"), std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(Store, PrefsWriteFault, testing::ValuesIn(kFaults),
                         [](const auto& info) { return std::string(info.param.name); });

// Once showed empty progress: the damaged file went aside, and on a full disk neither the good
// copy nor a fresh store could be opened for writing.
TEST(PrefsFullDisk, ADamagedStoreOnAFullDiskShowsTheGoodCopy) {
  test::TempDir dir;
  Prefs::open(dir.path())->setInt("selectedLevel", 14);
  Prefs::open(dir.path());  // the good copy now holds it
  test::writeBytes(dir / "prefs.db", std::string(8192, 'x'));
  // The full disk refuses SQLite's writes, and the copy that would restore the good copy too (a
  // folder where the copy goes stands in for the missing room).
  drill::failWrites(SQLITE_FULL);
  fs::create_directory(dir / "prefs.db.restore-tmp");
  log::LogCapture capture;
  auto prefs = Prefs::open(dir.path());
  drill::failWrites(0);
  EXPECT_TRUE(capture.contains("is damaged"));
  EXPECT_TRUE(capture.contains("cannot restore the last good copy"));
  EXPECT_TRUE(capture.contains("could not put back the last good copy"));
  EXPECT_TRUE(capture.contains("from the last good copy '" + (dir / "prefs.db.good").string() + "' read-only"));
  EXPECT_TRUE(prefs->memoryOnly());
  EXPECT_EQ(prefs->getInt("selectedLevel"), 14);
}

// A disk already full at the start once said "disk I/O error": SQLite's name for some of a full
// disk's refusals. The system's reason is what the lines tell.
TEST(PrefsFullDisk, ADiskFullAtTheStartSaysDiskFull) {
  test::TempDir dir;
  Prefs::open(dir.path())->setInt("selectedLevel", 6);
  drill::failWrites(SQLITE_IOERR_WRITE, ENOSPC);
  drill::failSyncs(SQLITE_IOERR_FSYNC, ENOSPC);
  std::vector<log::Line> lines;
  {
    log::LogCapture capture;
    auto prefs = Prefs::open(dir.path());
    lines = capture.lines();
    EXPECT_EQ(prefs->getInt("selectedLevel"), 6);
  }
  drill::failWrites(0, 0);
  drill::failSyncs(0, 0);
  int told = 0;
  for (const auto& line : lines) {
    if (line.level < log::Level::Warn) continue;
    EXPECT_EQ(line.text.find("disk I/O error") != std::string::npos, line.text.find("disk full (disk I/O error)") != std::string::npos)
        << line.text;
    told += line.text.find("disk full") != std::string::npos;
  }
  EXPECT_GT(told, 0);
}

// Only without root: chmod does not stop root from writing.
TEST(PrefsReadOnlyFolder, LoadsTheValuesAndKeepsChangesInMemory) {
  if (geteuid() == 0) GTEST_SKIP() << "root writes through read-only modes";
  test::TempDir dir;
  Prefs::open(dir.path())->setInt("selectedLevel", 9);
  chmod((dir / "prefs.db").c_str(), 0444);
  chmod(dir.path().c_str(), 0555);
  log::LogCapture capture;
  auto prefs = Prefs::open(dir.path());
  EXPECT_EQ(prefs->getInt("selectedLevel"), 9);
  prefs->setInt("selectedLevel", 10);
  EXPECT_EQ(prefs->getInt("selectedLevel"), 10);
  EXPECT_TRUE(capture.contains((dir / "prefs.db").string()));
  prefs.reset();
  chmod(dir.path().c_str(), 0755);
  chmod((dir / "prefs.db").c_str(), 0644);
  EXPECT_EQ(Prefs::open(dir.path())->getInt("selectedLevel"), 9);
}

}  // namespace
}  // namespace fp
