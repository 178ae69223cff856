#pragma once
// The level controller of the game scene: starts the stored level with its intro, takes the
// win and loss reports of the level's components, plays the stars and the key award, and opens
// the level-complete or level-failed page. One lives per load of "InGame"; every new level,
// retry or skip loads the scene again, so its flags and delayed calls start fresh.
//
// Intro, from the first frame: the cover slides off in 1.5 s, then the HUD shows; the bottom
// spiders leave at 2 s, the top ones at 2.5 s; at 5 s the scheduler runs the InGame actions.
// A won level closes 3.5 s (key-aware) or 2.5 s (plain) after the win and its page opens 1.8 s
// later; a lost one shows the failed page 1.5 s after the loss. The moment the outcome shows gets
// a slow-motion beat (kBeatSeconds of real time at kBeatTimeScale); the pages' delays are real
// time, so the beat moves neither page.
//
// Everything a win earns (its stars, its key, its coins, the next level, the progress step) is
// stored in one transaction the moment the win is decided: a kill or a quit at any later point
// keeps the whole win. The level-complete page then shows it and stores nothing of it.

#include <cstdint>
#include <string>
#include <vector>

#include "core/GameData.h"
#include "core/LevelOutcome.h"
#include "platform/scene/Component.h"
#include "platform/time/Sequence.h"

namespace fp {

class AudioSource;
class Text;
template <class T> class ComponentType;

// What a won level earned and what the pages show of it, kept as the win stored it.
struct LevelWin {
  int level = 0;           // the won level
  int coins = 0;           // its coins, already in the stored total
  int moneyBefore = 0;     // the coin total before them, shown first by the page
  int progressBefore = 0;  // the progress cycle the page's bar fills from
  int countBefore = 0;     // the steps of the cycle done before this win
  bool key = false;        // a key was awarded
};

class GameManager : public Component, public LevelOutcome {
 public:
  std::vector<GameObject*> levels;  // entry n - 1 holds level n
  std::vector<int> levelScore;      // coins of each level, same indexing
  GameObject* Hud = nullptr;
  GameObject* level1Tutorial = nullptr;
  GameObject* level4Tutorial = nullptr;
  GameObject* level5Tutorial = nullptr;
  GameObject* level11Tutorial = nullptr;
  GameObject* level16Tutorial = nullptr;
  GameObject* level19Tutorial = nullptr;
  GameObject* levelCompletePage = nullptr;
  GameObject* levelFailedPage = nullptr;
  GameObject* settingsPage = nullptr;
  Text* levelNumber = nullptr;
  GameObject* screenMaskObj = nullptr;
  GameObject* screenMask = nullptr;
  GameObject* spidersTopToBottom = nullptr;
  GameObject* spidersBottomToTop = nullptr;
  std::vector<GameObject*> gameKeys;        // 3 HUD key icons
  std::vector<GameObject*> gameKeyEffects;  // an effect per icon
  GameObject* keyAnimPose = nullptr;
  bool canClick = false;
  std::vector<GameObject*> stars;
  AudioSource* starSound = nullptr;
  GameObject* failedImg = nullptr;
  bool isLevelComplete = false;
  bool isLevelFailed = false;
  FailCause failCause = FailCause::spider;  // run-time: the cause of the loss that counted

  static GameManager* _instance;
  static constexpr int kLevelCount = GameData::kLevelCount;
  static constexpr float kBeatSeconds = 0.4f;    // real time
  static constexpr float kBeatTimeScale = 0.3f;  // how fast the game runs through it

  static void describe(ComponentType<GameManager>& t);

  // Reports from the level's components (LevelOutcome). A level has one outcome: the first report
  // decides and later ones are ignored, but a loss in the frame of the win stands (the win's
  // stars, key and close wait for the end of its frame).
  void LevelComplete() override;        // key-aware win
  void LevelCompleteNormal() override;  // plain win; the key too on key levels
  void LevelFailed() override;          // the cause reads as the spider
  void LevelFailed(FailCause cause) override;
  bool levelLost() const override { return isLevelFailed; }
  bool levelDecided() const override { return isLevelComplete || isLevelFailed; }
  bool levelWon() const override { return storedWin() != nullptr; }
  double secondsSincePlayerActed() const override;
  GameObject* tutorial(int level) const override;
  GameObject* failedBadge() const override { return failedImg; }
  // The slow-motion beat is running.
  bool beatPlaying() const { return beatPlaying_; }

  // The win of this load, once decided; null before.
  const LevelWin* storedWin() const { return win_.level != 0 ? &win_ : nullptr; }
  // Stores everything a win of the selected level earns, in one transaction (see above).
  void StoreWin(bool awardKey);
  // The retry of a won level: the progress step and the level go back one, its coins and key
  // stay; one transaction.
  static void StoreRetryOfWonLevel();

  // Buttons.
  void OnNextClick();
  void OnRetryClick();
  void OnHomeClick();
  void ShowSettings();
  void SkipLevel();
  void WatchVideoForCoins();
  void ResetGame();
  void LoadNextScene(std::string nextScene);
  void EnableClick() { canClick = true; }
  void DisablClick() { canClick = false; }

  // Reward handlers of the advert front (reward keys 0 and 2).
  void SkipVideoReward();
  void CoinsRewardFailedPanel();

  void StartGame();

  void onFirstFrame() override;
  void onDestroy() override;

 private:
  GameObject* levelObject(int level) const;
  void ShowHud();
  void HideBottomSpiders();
  void HideTopSpiders();
  void RequestAd();
  void SetKeys();
  void HideTutorials();
  void playerActed() override;
  bool playerActed_ = false;
  void decisiveMoment() override;
  void holdDecisiveMoment() override { beatHeld_ = true; }
  void EndBeat();
  bool beatHeld_ = false;
  bool beatPlayed_ = false;
  bool beatPlaying_ = false;
  double lastActedAt_ = 0;
  bool takeWin();
  void settleWinAfterFrame(float closeAfter);
  std::uint64_t winFrame_ = 0;
  void OnLevelComplete();
  bool keyLevel() const;
  void decideWin(float closeAfter);
  LevelWin win_;
  void ShowLcPage();
  void OnLevelFaild();
  void LoadGame();
  void RetryGame();
  void OnSettingsClick();
  void OnGameReset();
  Sequence CheckStars();
};

// The star sequence of the level controller and the level-complete screen: after `firstWait`,
// each star shows with its sound, a spring from (2.5, 2.5) and a turn from z = 60 degrees;
// 0.3 s between stars.
Sequence playStars(std::vector<GameObject*> stars, AudioSource* sound, float firstWait);

}  // namespace fp
