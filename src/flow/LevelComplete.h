#pragma once
// The level-complete page. Each time it opens (the stored level already names the next one):
// names the won level, shows its coins, plays the stars and particles, fills the progress bar by
// one step of 20 and shows the claim page with a coin burst. The fourth step of a cycle is the
// boss step; the fifth closes the cycle. 3.5 s after opening the level controller's Next opens.
// The win was stored whole when it was decided (GameManager::StoreWin): the page shows it and
// stores nothing of it; only its coin video and its retry are actions of their own.
//
//   0 s bar starts; 1 s bar full, claim page; 1.3 s coin burst; 2 s first star; 2.8 s coins
//   counted; 3.5 s Next gate; particles at 0, 0.8 and 2.3 s.

#include <vector>

#include "platform/scene/Component.h"
#include "platform/time/Sequence.h"
#include "platform/ui/Image.h"

namespace fp {

class AudioSource;
class Slider;
class Text;
template <class T> class ComponentType;

class LevelComplete : public Component {
 public:
  Text* levelScoreTxt = nullptr;
  Text* levelCompletedTxt = nullptr;
  Text* progressTxt = nullptr;
  Image* progressBar = nullptr;  // optional
  int currentProgress = 0;
  int targetProgress = 0;
  float totalProgress = 0.0f;
  Slider* slider = nullptr;  // optional
  Image* progressFill = nullptr;
  GameObject* progressPage = nullptr;  // optional
  GameObject* claimPage = nullptr;     // optional
  std::vector<GameObject*> progressApples;  // 5 marks; 4 is the boss mark with its animation
  Text* totalMoneyTxt = nullptr;
  GameObject* nextBtn = nullptr;
  GameObject* bossBtn = nullptr;
  GameObject* openChestBtn = nullptr;
  GameObject* bossEffect = nullptr;
  std::vector<GameObject*> stars;
  AudioSource* starSound = nullptr;
  AudioSource* cashCollectSound = nullptr;
  GameObject* chestBoxPanel = nullptr;
  std::vector<GameObject*> imgs;
  GameObject* pos = nullptr;
  bool canClick = false;
  std::vector<GameObject*> particles;

  static LevelComplete* level_complete_instance;

  static void describe(ComponentType<LevelComplete>& t);

  void WatchVideoForCoins();
  void OnRetryLevel();
  void OpenChest();
  void CloseChestPanel();
  void UpdateCash();
  void Home() {}
  void ShareGame();
  void ContinueToGame();
  // Reward handler of the advert front (reward key 1).
  void CoinsReward();
  // One step of the bar's value tween.
  void tweenOnUpdateCallBack(int newValue);

  void onActivate() override;
  void onFirstFrame() override;
  void onDestroy() override;

 private:
  void Opening();
  void ShowClaimPage();
  void TweenCoins();
  void EnableCanClick();
  void RetryLevel();
  void setBossAnimation(bool on);
  Sequence SetParticles();
  int countAtOpening_ = 0;  // the cycle's steps done before the bar's step
};

}  // namespace fp
