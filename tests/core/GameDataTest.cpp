/*
 * Checks the accessors for stored progress against the preference store below them. The fixture
 * installs a store in a fresh temporary folder for each test, and one table of key, field, getter
 * and setter puts each pair through the same checks. Values pass straight through to the store, so
 * a test may change or swap it and expect the getters to follow.
 */
#include "core/GameData.h"

#include "core/PrefKeys.h"
#include "platform/prefs/Prefs.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>

namespace fp {
namespace {

class GameDataTest : public testing::Test {
 protected:
  void SetUp() override {
    std::string name = "/tmp/fp-gamedata-XXXXXX";
    // mkdtemp writes the chosen name over the X's in place, so it needs this writable buffer, and
    // name holds the real path only afterwards.
    ASSERT_NE(mkdtemp(name.data()), nullptr);
    dir = name;
    Prefs::install(Prefs::open(dir));
  }
  void TearDown() override {
    // The store goes before its folder, so that no open store is left on deleted files.
    Prefs::reset();
    std::filesystem::remove_all(dir);
  }
  std::filesystem::path dir;
};

struct Accessor {
  const char* key;
  const std::string& field;
  int (*get)();
  void (*set)(int);
};

const Accessor kAccessors[] = {
    {"selectedLevel", GameData::selectedLevel, GameData::GetSelectedLevel,
     GameData::SetSelectedLevel},
    {"totalMoney", GameData::totalMoney, GameData::GetTotalMoney, GameData::SetTotalMoney},
    {"soundKey", GameData::soundKey, GameData::GetSoundKey, GameData::SetSoundKey},
    {"musicKey", GameData::musicKey, GameData::GetMusicKey, GameData::SetMusicKey},
    {"keysCollected", GameData::keysCollected, GameData::GetKeysCollected,
     GameData::SetKeysCollected},
};

TEST_F(GameDataTest, AFreshStoreReadsZeroForEveryKey) {
  for (const Accessor& a : kAccessors) EXPECT_EQ(a.get(), 0) << a.key;
}

TEST_F(GameDataTest, EachPairWritesItsLiteralKeyAtOnce) {
  int value = 10;
  for (const Accessor& a : kAccessors) {
    SCOPED_TRACE(a.key);
    EXPECT_EQ(a.field, a.key);
    a.set(++value);
    EXPECT_EQ(Prefs::current().getInt(a.key), value);
    EXPECT_EQ(a.get(), value);
    // No cache: a change made through the store shows at once.
    Prefs::current().setInt(a.key, value + 100);
    EXPECT_EQ(a.get(), value + 100);
  }
  // Written through to disk: a store opened afresh has every value.
  Prefs::install(Prefs::open(dir));
  // Counting restarts so that the first key is expected to read 11 + 100 = 111 and the fifth 115.
  value = 10;
  for (const Accessor& a : kAccessors) EXPECT_EQ(a.get(), ++value + 100) << a.key;
}

TEST_F(GameDataTest, KeysCollectedIsNotBoundedByTheStore) {
  for (const int keys : {4, 17, -1}) {
    GameData::SetKeysCollected(keys);
    EXPECT_EQ(GameData::GetKeysCollected(), keys);
  }
}

TEST_F(GameDataTest, ASwappedStoreIsReadAtOnce) {
  GameData::SetTotalMoney(500);
  Prefs::install(std::make_unique<Prefs>());
  EXPECT_EQ(GameData::GetTotalMoney(), 0);
}

TEST(PrefKeys, EveryKeyStandsOnceAndTheProgressKeysAreIntsReadingZero) {
  std::set<std::string_view> keys;
  for (const auto& entry : prefkeys::kTable)
    EXPECT_TRUE(keys.insert(entry.key).second) << entry.key;
  for (const Accessor& a : kAccessors) {
    // Null means the key is missing from the table; the assertion below stops the test before it
    // is dereferenced.
    const auto* entry = [&]() -> const prefkeys::Entry* {
      for (const auto& e : prefkeys::kTable)
        if (e.key == a.key) return &e;
      return nullptr;
    }();
    ASSERT_NE(entry, nullptr) << a.key;
    EXPECT_EQ(entry->kind, prefkeys::Kind::Int) << a.key;
    EXPECT_EQ(entry->absent, "0") << a.key;
  }
}

}  // namespace
}  // namespace fp
