// A damaged store file is moved aside untouched and the last good copy takes its place.
#include "platform/prefs/Prefs.h"

#include "TempDir.h"
#include "platform/log/Log.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <functional>
#include <random>
#include <vector>

namespace fp {
namespace {

namespace fs = std::filesystem;

// Store files (not their -wal or -shm) whose names start with `prefix`.
std::vector<fs::path> filesStartingWith(const fs::path& dir, const std::string& prefix) {
  std::vector<fs::path> found;
  for (const auto& entry : fs::directory_iterator(dir)) {
    const std::string name = entry.path().filename().string();
    const bool side = name.ends_with("-wal") || name.ends_with("-shm");
    if (name.starts_with(prefix) && !side) found.push_back(entry.path());
  }
  return found;
}

std::string randomBytes(std::size_t n, unsigned seed) {
  std::mt19937 rng(seed);
  std::string bytes(n, '\0');
  for (char& c : bytes) c = static_cast<char>(rng());
  return bytes;
}

constexpr int kKeys = 300;  // enough for a store file of several pages

class PrefsRecovery : public testing::Test {
 protected:
  fs::path file() const { return dir / "prefs.db"; }
  fs::path good() const { return dir / "prefs.db.good"; }

  // A store holding kKeys values, opened once more so that its good copy holds them too.
  void makeStore() {
    {
      auto prefs = Prefs::open(dir.path());
      for (int i = 0; i < kKeys; ++i)
        prefs->setString("key" + std::to_string(i), "value " + std::to_string(i));
      prefs->setInt("selectedLevel", 12);
    }
    Prefs::open(dir.path());
    ASSERT_TRUE(fs::exists(good()));
    ASSERT_FALSE(fs::exists(dir / "prefs.db-wal"));
  }

  void expectValuesBack(const Prefs& prefs) {
    EXPECT_FALSE(prefs.memoryOnly());
    EXPECT_EQ(prefs.getInt("selectedLevel"), 12);
    for (int i = 0; i < kKeys; ++i)
      ASSERT_EQ(prefs.getString("key" + std::to_string(i)), "value " + std::to_string(i));
  }

  // The one moved-aside file, which must hold exactly `bytes`; its path, for the log checks.
  fs::path expectMovedAside(const std::string& bytes) {
    const auto moved = filesStartingWith(dir.path(), "prefs.db.corrupt-");
    EXPECT_EQ(moved.size(), 1u);
    if (moved.empty()) return {};
    EXPECT_TRUE(test::readBytes(moved[0]) == bytes) << moved[0] << " differs from the damaged file";
    return moved[0];
  }

  test::TempDir dir;
};

struct Damage {
  const char* name;
  std::function<std::string(const std::string&)> apply;  // original bytes -> damaged bytes
};

void PrintTo(const Damage& value, std::ostream* os) { *os << value.name; }

const Damage kDamages[] = {
    {"GarbageBytes", [](const std::string& b) { return randomBytes(b.size(), 1); }},
    {"TruncatedToHalf", [](const std::string& b) { return b.substr(0, b.size() / 2); }},
    {"TruncatedInsideTheHeader", [](const std::string& b) { return b.substr(0, 60); }},
    {"PagesOverwritten",
     [](const std::string& b) { return b.substr(0, 4096) + randomBytes(b.size() - 4096, 2); }},
    {"NotAStoreButAText", [](const std::string&) { return std::string("selectedLevel=12\n"); }},
};

class PrefsDamage : public PrefsRecovery, public testing::WithParamInterface<Damage> {};

TEST_P(PrefsDamage, IsMovedAsideAndTheGoodCopyComesBack) {
  makeStore();
  const std::string damaged = GetParam().apply(test::readBytes(file()));
  test::writeBytes(file(), damaged);

  log::LogCapture capture;
  auto prefs = Prefs::open(dir.path());
  const fs::path moved = expectMovedAside(damaged);
  EXPECT_TRUE(capture.contains("the store file '" + file().string() + "' is damaged"));
  EXPECT_TRUE(capture.contains("moved it to '" + moved.string() + "'"));
  EXPECT_TRUE(capture.contains("restored the last good copy '" + good().string() + "'"));
  expectValuesBack(*prefs);

  prefs->setInt("selectedLevel", 13);
  prefs.reset();
  EXPECT_EQ(Prefs::open(dir.path())->getInt("selectedLevel"), 13);
}

TEST_P(PrefsDamage, WithoutAGoodCopyAFreshStoreStarts) {
  makeStore();
  fs::remove(good());
  const std::string damaged = GetParam().apply(test::readBytes(file()));
  test::writeBytes(file(), damaged);

  log::LogCapture capture;
  auto prefs = Prefs::open(dir.path());
  const fs::path moved = expectMovedAside(damaged);
  EXPECT_TRUE(capture.contains("moved it to '" + moved.string() + "'"));
  EXPECT_TRUE(capture.contains("no usable last good copy of '" + file().string() +
                               "'; starting a fresh store"));
  EXPECT_FALSE(prefs->memoryOnly());
  EXPECT_FALSE(prefs->hasKey("selectedLevel"));
  prefs->setInt("selectedLevel", 1);
  prefs.reset();
  EXPECT_EQ(Prefs::open(dir.path())->getInt("selectedLevel"), 1);
}

INSTANTIATE_TEST_SUITE_P(Store, PrefsDamage, testing::ValuesIn(kDamages),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PrefsRecovery, TheWalAndShmMoveAsideWithTheirFileUntouched) {
  makeStore();
  std::string wal;
  {
    // A WAL holding changes not yet copied into the file, as a crash leaves it.
    auto prefs = Prefs::open(dir.path());
    prefs->setInt("selectedLevel", 20);
    wal = test::readBytes(dir / "prefs.db-wal");
  }
  ASSERT_FALSE(wal.empty());
  const std::string damaged = randomBytes(8192, 3);
  test::writeBytes(file(), damaged);
  test::writeBytes(dir / "prefs.db-wal", wal);
  test::writeBytes(dir / "prefs.db-shm", "");

  auto prefs = Prefs::open(dir.path());
  const fs::path moved = expectMovedAside(damaged);
  EXPECT_TRUE(test::readBytes(moved.string() + "-wal") == wal);
  // The -shm is only an index SQLite rebuilds: it moves along, its bytes need not stay.
  EXPECT_TRUE(fs::exists(moved.string() + "-shm"));
  expectValuesBack(*prefs);
}

TEST_F(PrefsRecovery, ADamagedGoodCopyIsMovedAsideTooAndAFreshStoreStarts) {
  makeStore();
  const std::string damagedStore = randomBytes(8192, 4);
  const std::string damagedGood = randomBytes(4096, 5);
  test::writeBytes(file(), damagedStore);
  test::writeBytes(good(), damagedGood);

  log::LogCapture capture;
  auto prefs = Prefs::open(dir.path());
  expectMovedAside(damagedStore);
  const auto movedGood = filesStartingWith(dir.path(), "prefs.db.good.corrupt-");
  ASSERT_EQ(movedGood.size(), 1u);
  EXPECT_TRUE(test::readBytes(movedGood[0]) == damagedGood);
  EXPECT_TRUE(capture.contains("the last good copy '" + good().string() + "' is damaged too"));
  EXPECT_FALSE(prefs->memoryOnly());
  EXPECT_FALSE(prefs->hasKey("selectedLevel"));
}

TEST_F(PrefsRecovery, AMissingStoreFileComesBackFromTheGoodCopy) {
  makeStore();
  fs::remove(file());
  log::LogCapture capture;
  auto prefs = Prefs::open(dir.path());
  EXPECT_TRUE(capture.contains("the store file '" + file().string() + "' is missing"));
  expectValuesBack(*prefs);
}

// A kill during the very first start leaves an empty file; it was once moved aside as damaged on
// every such start (and, on a full disk, on every start).
TEST_F(PrefsRecovery, AnEmptyFileIsANewStore) {
  test::writeBytes(file(), "");
  test::writeBytes(dir / "prefs.db-journal", "");
  log::LogCapture capture;
  auto prefs = Prefs::open(dir.path());
  EXPECT_FALSE(prefs->memoryOnly());
  EXPECT_FALSE(capture.contains("damaged"));
  EXPECT_TRUE(filesStartingWith(dir.path(), "prefs.db.corrupt-").empty());
  prefs->setInt("selectedLevel", 2);
  prefs.reset();
  EXPECT_EQ(Prefs::open(dir.path())->getInt("selectedLevel"), 2);
}

TEST_F(PrefsRecovery, AnEmptyFileBesideAGoodCopyIsReplacedByIt) {
  makeStore();
  test::writeBytes(file(), "");
  log::LogCapture capture;
  auto prefs = Prefs::open(dir.path());
  EXPECT_TRUE(capture.contains("the store file '" + file().string() + "' is empty"));
  EXPECT_TRUE(capture.contains("restored the last good copy"));
  EXPECT_TRUE(filesStartingWith(dir.path(), "prefs.db.corrupt-").empty());
  expectValuesBack(*prefs);
}

// Page numbers (from 1) of the table's leaf pages in a store file of 4096-byte pages.
std::vector<size_t> tableLeafPages(const std::string& bytes) {
  constexpr size_t kPage = 4096;
  std::vector<size_t> leaves;
  for (size_t page = 2; page * kPage <= bytes.size(); ++page)
    if (bytes[(page - 1) * kPage] == 0x0d) leaves.push_back(page);
  return leaves;
}

// Long enough that the table spans several pages.
std::string newValue(int i) { return "new " + std::to_string(i) + std::string(100, '.'); }

// Rows written since the good copy was taken were once all thrown away with the damaged file.
TEST_F(PrefsRecovery, RowsThatStillReadAreSalvagedOverTheGoodCopy) {
  makeStore();
  {
    auto prefs = Prefs::open(dir.path());
    for (int i = 0; i < kKeys; ++i) prefs->setString("key" + std::to_string(i), newValue(i));
    prefs->setInt("later", 7);
  }
  std::string bytes = test::readBytes(file());
  const std::vector<size_t> leaves = tableLeafPages(bytes);
  ASSERT_GE(leaves.size(), 3u) << "the table should span several pages";
  const size_t hit = leaves[leaves.size() / 2];
  const std::string garbage = randomBytes(4096, 8);
  bytes.replace((hit - 1) * 4096, 4096, garbage);
  test::writeBytes(file(), bytes);

  log::LogCapture capture;
  auto prefs = Prefs::open(dir.path());
  expectMovedAside(bytes);
  EXPECT_TRUE(capture.contains("recovered "));
  int newer = 0;
  for (int i = 0; i < kKeys; ++i) {
    const std::string v = prefs->getString("key" + std::to_string(i));
    // Rows of the lost page fall back to the good copy's value; none is lost outright.
    ASSERT_TRUE(v == newValue(i) || v == "value " + std::to_string(i)) << i << ": " << v;
    newer += v.starts_with("new ");
  }
  // Both sides of the damaged page come back: the first rows, and the last one written.
  EXPECT_EQ(prefs->getString("key0"), newValue(0));
  EXPECT_EQ(prefs->getInt("later"), 7);
  EXPECT_GT(newer, kKeys / 2);
  EXPECT_LT(newer, kKeys);
  EXPECT_TRUE(capture.contains("recovered " + std::to_string(newer + 2) + " values"))
      << "the values of the table that read, selectedLevel and later included";
}

// A folder there once showed empty progress beside an intact good copy; a named pipe hung the
// start for good.
TEST_F(PrefsRecovery, AFolderOrPipeInPlaceOfTheFileFallsBackToTheGoodCopyReadOnly) {
  const struct {
    const char* kind;
    std::function<void(const fs::path&)> make;
  } cases[] = {
      {"a folder", [](const fs::path& p) { fs::create_directory(p); }},
      {"a named pipe", [](const fs::path& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    makeStore();
    fs::remove(file());
    c.make(file());
    log::LogCapture capture;
    auto prefs = Prefs::open(dir.path());
    EXPECT_TRUE(capture.contains("'" + file().string() + "' is " + c.kind + ", not a store file; left alone"));
    EXPECT_TRUE(capture.contains("from the last good copy '" + good().string() + "' read-only"));
    EXPECT_TRUE(prefs->memoryOnly());
    EXPECT_EQ(prefs->getInt("selectedLevel"), 12);
    EXPECT_EQ(prefs->getString("key299"), "value 299");
    EXPECT_FALSE(fs::is_regular_file(file()));
    prefs.reset();
    fs::remove(file());
  }
}

TEST_F(PrefsRecovery, DamageFoundTwiceKeepsBothFiles) {
  makeStore();
  const std::string first = randomBytes(5000, 6);
  test::writeBytes(file(), first);
  Prefs::open(dir.path());
  const std::string second = randomBytes(6000, 7);
  test::writeBytes(file(), second);
  Prefs::open(dir.path());
  const auto moved = filesStartingWith(dir.path(), "prefs.db.corrupt-");
  ASSERT_EQ(moved.size(), 2u);
  std::vector<std::string> contents{test::readBytes(moved[0]), test::readBytes(moved[1])};
  EXPECT_TRUE((contents == std::vector<std::string>{first, second}) ||
              (contents == std::vector<std::string>{second, first}));
}

}  // namespace
}  // namespace fp
