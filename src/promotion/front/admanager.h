#pragma once
// (This pair lives in front/ because its name differs from AdManager's only by case: side by side,
// the two would collide on a case-insensitive file system.)
//
// The advert front: the interstitials, rewarded videos and banners the player sees. Each kind
// has a preferred network (the priority flags) and falls back to the other one when the
// preferred one has nothing ready; with neither flag of a kind set, that kind is never shown.
//
// A rewarded video is asked for with a reward key, stored under "RewardKey" before anything is
// shown; when a video is watched to the end the reward of the stored key is granted:
// 0 skip the level, 1 coins on the level-complete page, 2 coins on the level-failed page, 3 a hint
// (HintButton, through its installed handler alone), 4 coins in the shop (ShopPage, likewise).
//
// One front lives for the run: a second one destroys its own object. It needs AdmobAds.

#include <array>
#include <functional>

#include "platform/scene/Component.h"

namespace fp {

template <class T> class ComponentType;

class admanager : public Component {
 public:
  // Interstitials: the second network first when set (tested first), else the third.
  bool AdmobPriorityInter = true;
  bool ClipaPriorityInter = false;
  // Rewarded videos: the third network first when set (tested first), else the second.
  bool AdmobPriorityRewarded = false;
  bool ClipaPriorityRewarded = true;

  // The rewards of keys 0, 1 and 2. By default each calls the handler installed for its key (a
  // key without one is logged; no reward).
  std::function<void()> skipLevelReward;
  std::function<void()> levelCompleteCoinsReward;
  std::function<void()> failedPanelCoinsReward;

  // The reward keys' handlers, installed by their owners while they run, since the owners stand
  // above the promotion layer: the level controller (GameManager: SkipVideoReward for 0,
  // CoinsRewardFailedPanel for 2) and the level-complete screen (LevelComplete: CoinsReward for 1).
  enum RewardKey { skipLevelKey = 0, levelCompleteCoinsKey = 1, failedPanelCoinsKey = 2, hintKey = 3, shopCoinsKey = 4 };
  static void installReward(RewardKey key, std::function<void()> handler) { rewardHandlers_[key] = std::move(handler); }
  static void removeReward(RewardKey key) { rewardHandlers_[key] = nullptr; }

  static admanager* instance;

  static void describe(ComponentType<admanager>& t);

  admanager();

  void ShowGenericVideoAd();
  void ShowRewardedVideAdGeneric(int i);
  // Grants the reward of the stored key; called when a rewarded video has been watched.
  void rewardOfRewardedVideo();

  void showVideoAd();
  void showRewardedVideoAd();

  void showbannerbottomLeft();
  void showbannerbottomRight();
  void showbannerTopLeft();
  void showbannerTopRight();
  // `i` is a BannerBoxPos value; CenterRight keeps the position chosen before.
  void showBoxBanner(int i);
  void hideBottomLeftBanner();
  void hideBottomRightBanner();
  void hideTopLeftBanner();
  void hideTopRightBanner();
  void hideBoxBanner();
  void ShowClipaBannerAd();

  void onCreate() override;
  void onFirstFrame() override;
  void onDestroy() override;

 private:
  static inline std::array<std::function<void()>, 5> rewardHandlers_;
  bool duplicate_ = false;
};

}  // namespace fp
