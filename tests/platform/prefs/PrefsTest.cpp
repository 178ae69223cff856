/*
 * Exercises the preference store through its public calls: typed reads and writes, deletes,
 * batches, reopening, the choice of data folder and the lock on it. The rules common to both kinds
 * of store run once on a temporary folder and once in memory; the later tests need one particular
 * kind. Values reach a later store through the folder, so a store is closed before the next one
 * opens there, except where the lock itself is tested. The current store and the environment are
 * process-wide, so the tests that touch them clear or restore them afterwards.
 */
#include "platform/prefs/Prefs.h"

#include "TempDir.h"
#include "platform/log/Log.h"
#include "platform/prefs/detail/WalCheck.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace fp {
namespace {

using namespace std::string_literals;

// The same rules hold for a store on disk and a memory-only one.
class PrefsKinds : public testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    // True opens a store on disk; false builds one without a folder, which is memory-only from the
    // start.
    prefs = GetParam() ? Prefs::open(dir.path()) : std::make_unique<Prefs>();
  }
  // Declared before prefs and so destroyed after it: the store is closed before the folder's own
  // cleanup runs.
  test::TempDir dir;
  std::unique_ptr<Prefs> prefs;
};

TEST_P(PrefsKinds, AbsentKeysReadZeroEmptyOrTheDefault) {
  EXPECT_EQ(prefs->memoryOnly(), !GetParam());
  EXPECT_FALSE(prefs->hasKey("selectedLevel"));
  EXPECT_EQ(prefs->getInt("selectedLevel"), 0);
  EXPECT_EQ(prefs->getInt("LastShownMGIndex", -1), -1);
  EXPECT_EQ(prefs->getFloat("volume"), 0.0f);
  EXPECT_EQ(prefs->getFloat("volume", 0.5f), 0.5f);
  EXPECT_EQ(prefs->getString("IsRated"), "");
  EXPECT_EQ(prefs->getString("IsRated", "false"), "false");
}

TEST_P(PrefsKinds, ValuesComeBackExactly) {
  prefs->setInt("min", INT_MIN);
  prefs->setInt("max", INT_MAX);
  prefs->setFloat("tenth", 0.1f);
  prefs->setString("text", "it's \"quoted\" ünï €");
  // The s suffix keeps all three bytes. A plain literal would end at the null on both sides, and
  // the test would pass with "a" alone.
  prefs->setString("nul", "a\0b"s);
  prefs->setString("empty", "");
  EXPECT_EQ(prefs->getInt("min"), INT_MIN);
  EXPECT_EQ(prefs->getInt("max"), INT_MAX);
  // Compared exactly: 0.1f has no exact binary form, so a store that rounded it on the way would
  // fail here.
  EXPECT_EQ(prefs->getFloat("tenth"), 0.1f);
  EXPECT_EQ(prefs->getString("text"), "it's \"quoted\" ünï €");
  EXPECT_EQ(prefs->getString("nul"), "a\0b"s);
  EXPECT_TRUE(prefs->hasKey("empty"));
  // A default other than "" tells a stored empty string from an absent key.
  EXPECT_EQ(prefs->getString("empty", "default"), "");
}

TEST_P(PrefsKinds, KindsAreDistinctAndASetReplacesTheKind) {
  log::LogCapture capture;
  prefs->setString("IsRated", "5");
  EXPECT_TRUE(prefs->hasKey("IsRated"));
  // The text "5" would parse as an int, so getting the default 7 shows that a read does not
  // convert between kinds.
  EXPECT_EQ(prefs->getInt("IsRated", 7), 7);
  EXPECT_EQ(prefs->getFloat("IsRated", 2.0f), 2.0f);
  EXPECT_TRUE(capture.contains("'IsRated' holds a string value, read as int"));
  EXPECT_TRUE(capture.contains("'IsRated' holds a string value, read as float"));

  prefs->setInt("IsRated", 3);
  EXPECT_EQ(prefs->getInt("IsRated"), 3);
  EXPECT_EQ(prefs->getString("IsRated", "gone"), "gone");
  prefs->setFloat("IsRated", 1.5f);
  // Neither the earlier 3 nor 1.5 cut down to 1: an int read of a float value gives the default, 0
  // here.
  EXPECT_EQ(prefs->getInt("IsRated"), 0);
  EXPECT_EQ(prefs->getFloat("IsRated"), 1.5f);
}

TEST_P(PrefsKinds, DeleteKeyAndDeleteAll) {
  prefs->setInt("a", 1);
  prefs->setString("b", "x");
  prefs->deleteKey("a");
  // Deleting an absent key is allowed and leaves the other keys alone.
  prefs->deleteKey("never-set");
  EXPECT_FALSE(prefs->hasKey("a"));
  EXPECT_EQ(prefs->getInt("a", 9), 9);
  EXPECT_TRUE(prefs->hasKey("b"));
  prefs->deleteAll();
  EXPECT_FALSE(prefs->hasKey("b"));
  prefs->setInt("a", 2);
  EXPECT_EQ(prefs->getInt("a"), 2);
  EXPECT_EQ(prefs->pendingWrites(), 0u);
}

TEST_P(PrefsKinds, ABatchIsReadAtOnceAndKeptAfterItEnds) {
  prefs->setInt("gone", 1);
  {
    Prefs::Batch outer(*prefs);
    prefs->setInt("selectedLevel", 2);
    {
      // The inner batch ends first while the outer one is still open; the reads after it must
      // already see the changes of both.
      Prefs::Batch inner(*prefs);
      prefs->setInt("totalMoney", 120);
      prefs->deleteKey("gone");
    }
    EXPECT_EQ(prefs->getInt("selectedLevel"), 2);
    EXPECT_EQ(prefs->getInt("totalMoney"), 120);
    EXPECT_FALSE(prefs->hasKey("gone"));
  }
  EXPECT_EQ(prefs->pendingWrites(), 0u);
  if (!GetParam()) return;
  // The old store must go first. Assigning straight from open would run it while the old store
  // still held the folder's lock, and the new one would be memory-only.
  prefs.reset();
  prefs = Prefs::open(dir.path());
  EXPECT_EQ(prefs->getInt("selectedLevel"), 2);
  EXPECT_EQ(prefs->getInt("totalMoney"), 120);
  EXPECT_FALSE(prefs->hasKey("gone"));
}

INSTANTIATE_TEST_SUITE_P(Store, PrefsKinds, testing::Bool(),
                         [](const auto& info) { return info.param ? "OnDisk" : "MemoryOnly"; });

TEST(Prefs, ValuesKindsAndDeletesSurviveReopen) {
  test::TempDir dir;
  {
    auto prefs = Prefs::open(dir.path());
    ASSERT_FALSE(prefs->memoryOnly());
    EXPECT_EQ(prefs->file(), dir / "prefs.db");
    prefs->setInt("totalMoney", 1200);
    prefs->setFloat("volume", 0.25f);
    prefs->setString("IsRated", "true");
    prefs->setString("kind", "string first");
    prefs->setInt("kind", 4);
    prefs->setInt("deleted", 1);
    prefs->deleteKey("deleted");
  }
  {
    auto prefs = Prefs::open(dir.path());
    EXPECT_EQ(prefs->getInt("totalMoney"), 1200);
    EXPECT_EQ(prefs->getFloat("volume"), 0.25f);
    EXPECT_EQ(prefs->getString("IsRated"), "true");
    EXPECT_EQ(prefs->getInt("kind"), 4);
    // Getting the default back shows that the string value did not survive beside the int that
    // replaced it.
    EXPECT_EQ(prefs->getString("kind", "int now"), "int now");
    EXPECT_FALSE(prefs->hasKey("deleted"));
    prefs->deleteAll();
  }
  EXPECT_FALSE(Prefs::open(dir.path())->hasKey("totalMoney"));
}

// Transactions in the log, as the file's readers will replay them.
size_t commits(const std::filesystem::path& dir) { return detail::checkWal(dir / "prefs.db-wal").commits; }

TEST(Prefs, EachSetIsOneTransactionAndABatchIsOneForAll) {
  test::TempDir dir;
  auto prefs = Prefs::open(dir.path());
  prefs->setInt("first", 1);
  // A baseline, so that commits made by opening the store or by the first set do not matter. The
  // log is read while the store is open, since closing it removes the log.
  const size_t start = commits(dir.path());
  prefs->setInt("a", 1);
  prefs->setInt("b", 1);
  EXPECT_EQ(commits(dir.path()), start + 2);
  {
    Prefs::Batch batch(*prefs);
    for (const char* key : {"selectedLevel", "totalMoney", "progressCount", "currentProgress"})
      prefs->setInt(key, 5);
    {
      Prefs::Batch nested(*prefs);
      prefs->setInt("keysCollected", 0);
    }
    EXPECT_EQ(commits(dir.path()), start + 2) << "nothing reaches the disk before the batch ends";
  }
  // Five keys set across two nested batches add one transaction, when the outer batch ends: start
  // + 2 becomes start + 3.
  EXPECT_EQ(commits(dir.path()), start + 3);
  { Prefs::Batch empty(*prefs); }
  EXPECT_EQ(commits(dir.path()), start + 3);
}

TEST(Prefs, CreatesAMissingDataFolder) {
  test::TempDir dir;
  const auto nested = dir / "a" / "b";
  // The temporary store is destroyed at the end of this statement, which frees the folder for the
  // open below.
  Prefs::open(nested)->setInt("x", 1);
  EXPECT_TRUE(std::filesystem::exists(nested / "prefs.db"));
  EXPECT_EQ(Prefs::open(nested)->getInt("x"), 1);
}

TEST(Prefs, RunsMemoryOnlyWhenNoFolderCanBeMade) {
  test::TempDir dir;
  test::writeBytes(dir / "plain-file", "not a folder");
  // A path beneath a regular file cannot become a folder whatever the user's permissions, so this
  // fails for root as well.
  const auto impossible = dir / "plain-file" / "data";
  log::LogCapture capture;
  auto prefs = Prefs::open(impossible);
  EXPECT_TRUE(prefs->memoryOnly());
  EXPECT_TRUE(capture.contains(impossible.string()));
  EXPECT_TRUE(capture.contains("running memory-only"));
  prefs->setInt("selectedLevel", 3);
  EXPECT_EQ(prefs->getInt("selectedLevel"), 3);
}

class CurrentPrefs : public testing::Test {
 protected:
  // The current store outlives a test, so one left installed would be seen by the next.
  void TearDown() override { Prefs::reset(); }
};

TEST_F(CurrentPrefs, FallsBackToOneMemoryStoreWithOneWarning) {
  Prefs::reset();
  log::LogCapture capture;
  Prefs::current().setInt("a", 5);
  EXPECT_EQ(Prefs::current().getInt("a"), 5);
  EXPECT_TRUE(Prefs::current().memoryOnly());
  // Three calls to current() but one warning: the fallback store is made once and then kept.
  EXPECT_EQ(capture.count("prefs: no preference store installed; using a memory-only store"), 1);
}

TEST_F(CurrentPrefs, InstallReplacesAndResetDrops) {
  test::TempDir dir;
  Prefs::install(Prefs::open(dir.path()));
  Prefs::current().setInt("a", 1);
  EXPECT_FALSE(Prefs::current().memoryOnly());
  Prefs::install(std::make_unique<Prefs>());
  EXPECT_FALSE(Prefs::current().hasKey("a"));
  Prefs::reset();
  // The store on disk was closed when the memory one replaced it; opening the folder again finds
  // the 1, so neither install nor reset erases saved values.
  Prefs::install(Prefs::open(dir.path()));
  EXPECT_EQ(Prefs::current().getInt("a"), 1);
}

// Sets or clears environment variables for one test and puts them back afterwards.
class ScopedEnv {
 public:
  void set(const char* name, const char* value) {
    const char* old = std::getenv(name);
    // The old value is copied before the change, because setenv may invalidate the pointer getenv
    // returned. An empty optional records a variable that was unset, as distinct from one set to
    // "".
    saved_.push_back({name, old ? std::optional<std::string>(old) : std::nullopt});
    if (value) setenv(name, value, 1);
    else unsetenv(name);
  }
  ~ScopedEnv() {
    // Undone newest first, so a name set twice ends at its original value: A changed to B and then
    // C has A and B saved, and goes back to B, then A.
    for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
      if (it->second) setenv(it->first.c_str(), it->second->c_str(), 1);
      else unsetenv(it->first.c_str());
    }
  }

 private:
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST(DefaultDataDir, FollowsTheEnvironmentInOrder) {
  struct Case {
    const char* frostpin;
    const char* xdg;
    const char* home;
    const char* expected;
  };
  // The first variable is used as it stands, while the other two get a subfolder appended. An
  // empty value counts as unset, and a relative XDG_DATA_HOME is passed over for HOME.
  const Case cases[] = {
      {"/games/fp", "/xdg", "/home/p", "/games/fp"},
      {nullptr, "/xdg", "/home/p", "/xdg/frostpin"},
      {"", "/xdg", "/home/p", "/xdg/frostpin"},
      {nullptr, nullptr, "/home/p", "/home/p/.local/share/frostpin"},
      {nullptr, "", "/home/p", "/home/p/.local/share/frostpin"},
      {nullptr, "relative/xdg", "/home/p", "/home/p/.local/share/frostpin"},
  };
  for (const Case& c : cases) {
    // Made anew for each case, so the variables are restored before the next one sets its own.
    ScopedEnv env;
    env.set("FROSTPIN_DATA_DIR", c.frostpin);
    env.set("XDG_DATA_HOME", c.xdg);
    env.set("HOME", c.home);
    EXPECT_EQ(defaultDataDir(), std::filesystem::path(c.expected))
        << "FROSTPIN_DATA_DIR=" << (c.frostpin ? c.frostpin : "(unset)")
        << " XDG_DATA_HOME=" << (c.xdg ? c.xdg : "(unset)");
  }
}

}  // namespace
}  // namespace fp

namespace fp {
namespace {

// One store writes a folder at a time; the lock is the open file's, so a second store of the
// same process is refused as another run's would be, and a closed store frees the folder.
TEST(PrefsFolderLock, ASecondStoreOnAFolderInUseKeepsItsChangesInMemory) {
  test::TempDir dir;
  auto first = Prefs::open(dir.path());
  first->setInt("totalMoney", 55);
  // Starts after the first store is open, so the lines counted below come from opening the second.
  log::LogCapture capture;
  auto second = Prefs::open(dir.path());
  EXPECT_TRUE(second->folderInUse());
  EXPECT_TRUE(second->memoryOnly());
  int inUse = 0;
  for (const auto& line : capture.lines()) inUse += line.text.find("is in use by another run") != std::string::npos;
  EXPECT_EQ(inUse, 1);
  EXPECT_EQ(second->getInt("totalMoney"), 55) << "the values as they stand";
  second->setInt("totalMoney", 70);
  first->setInt("totalMoney", 125);
  // Both stores are closed before the third opens; with the first still alive the folder would be
  // refused again.
  second.reset();
  first.reset();
  auto third = Prefs::open(dir.path());
  EXPECT_FALSE(third->folderInUse());
  EXPECT_FALSE(third->memoryOnly());
  EXPECT_EQ(third->getInt("totalMoney"), 125) << "the second store wrote nothing";
}

}  // namespace
}  // namespace fp
