#pragma once
// The player's progress and settings in the preference store (keys in PrefKeys.h). No cache:
// every get reads Prefs::current(), every set writes it at once. A key never written reads 0.
// Main thread only, as the store.

#include <string>

namespace fp {

class GameData {
 public:
  GameData() = delete;

  // The levels are numbered 1 to kLevelCount (the game scene holds one object for each).
  static constexpr int kLevelCount = 37;

  // The preference keys; each holds its own name.
  static const std::string selectedLevel;
  static const std::string totalMoney;
  static const std::string soundKey;
  static const std::string musicKey;
  static const std::string keysCollected;

  // The held level while one is held (below), else the stored one.
  static int GetSelectedLevel();
  // Stores the level and ends any hold.
  static void SetSelectedLevel(int indx);
  // A won level stores the next level's number the moment the win is decided, but is played on
  // until its page opens: meanwhile its own pieces read the level they play. 0 ends the hold.
  static void HoldSelectedLevel(int level);
  static int GetTotalMoney();
  static void SetTotalMoney(int num);
  // Takes `amount` coins from the total when it covers them; false (nothing taken) when it does
  // not or the amount is negative. Callers that store more for the same purchase hold a
  // Prefs::Batch around this call and their own keys.
  static bool SpendCoins(int amount);
  static int GetSoundKey();
  static void SetSoundKey(int num);
  static int GetMusicKey();
  static void SetMusicKey(int num);
  // Not bounded here: the writers keep it within 0 to 3.
  static int GetKeysCollected();
  static void SetKeysCollected(int indx);
  // Stars earned on a level, 0 to 3 (0: never won), under "levelStars" + the level number.
  static int GetLevelStars(int level);
  static void SetLevelStars(int level, int stars);
};

}  // namespace fp
