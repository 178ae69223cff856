/*
 * Typed access to the player's saved values. Each getter and setter goes directly to the current
 * Prefs store, so nothing is cached and a change of store takes effect at once; the exception is a
 * held level, which lives in memory and hides the stored one.
 */
#include "core/GameData.h"

#include "core/PrefKeys.h"
#include "platform/prefs/Prefs.h"

namespace fp {

const std::string GameData::selectedLevel{prefkeys::selectedLevel};
const std::string GameData::totalMoney{prefkeys::totalMoney};
const std::string GameData::soundKey{prefkeys::soundKey};
const std::string GameData::musicKey{prefkeys::musicKey};
const std::string GameData::keysCollected{prefkeys::keysCollected};

namespace {
// 0 means no level is held, so level 0 itself cannot be held.
int heldLevel = 0;
}  // namespace

int GameData::GetSelectedLevel() { return heldLevel != 0 ? heldLevel : Prefs::current().getInt(selectedLevel); }
void GameData::SetSelectedLevel(int indx) {
  // Drops the hold first, or the getter would go on returning the held level instead of the new
  // one.
  heldLevel = 0;
  Prefs::current().setInt(selectedLevel, indx);
}
void GameData::HoldSelectedLevel(int level) { heldLevel = level; }
int GameData::GetTotalMoney() { return Prefs::current().getInt(totalMoney); }
void GameData::SetTotalMoney(int num) { Prefs::current().setInt(totalMoney, num); }
bool GameData::SpendCoins(int amount) {
  const int total = GetTotalMoney();
  // A negative amount would add coins. With 50 coins, spending 60 fails and writes nothing, while
  // spending 50 leaves 0.
  if (amount < 0 || total < amount) return false;
  SetTotalMoney(total - amount);
  return true;
}
int GameData::GetSoundKey() { return Prefs::current().getInt(soundKey); }
void GameData::SetSoundKey(int num) { Prefs::current().setInt(soundKey, num); }
int GameData::GetMusicKey() { return Prefs::current().getInt(musicKey); }
void GameData::SetMusicKey(int num) { Prefs::current().setInt(musicKey, num); }
int GameData::GetKeysCollected() { return Prefs::current().getInt(keysCollected); }
void GameData::SetKeysCollected(int indx) { Prefs::current().setInt(keysCollected, indx); }

namespace {
std::string levelStarsKey(int level) { return std::string(prefkeys::levelStars) + std::to_string(level); }
}  // namespace

int GameData::GetLevelStars(int level) { return Prefs::current().getInt(levelStarsKey(level)); }
void GameData::SetLevelStars(int level, int stars) { Prefs::current().setInt(levelStarsKey(level), stars); }

}  // namespace fp
