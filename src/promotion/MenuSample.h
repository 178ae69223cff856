#pragma once
// A sample menu page showing how a menu uses the promotion layer: the menu's page actions on its
// first frame, a rewarded video with a callback, leaderboards, achievements, more games, the
// social network's client and the scheduler's advert steps. It keeps its own coin count under
// "MyCoins" (default 100), apart from the game's coins. Its scene, "MenuSample", is not in the
// build list: `frostpin --scene MenuSample` opens it.

#include "platform/scene/Component.h"

namespace fp {

template <class T> class ComponentType;
class Text;

class MenuSample : public Component {
 public:
  static constexpr int kVideoCoins = 1000;

  Text* CoinsTxt = nullptr;

  static void describe(ComponentType<MenuSample>& t);

  void PlayClick();
  void WatchVideo();
  void LBClick();
  void ACHClick();
  void MoreGamesClick();
  void FBLoginClick();
  void FBShareClick();
  void SubmitScore();
  void ShowAd();
  void ShowRewardVideoAd();
  // The first advert network's sample buttons: that network has no client in this game.
  void ShowBanner();
  void HideBanner();
  void ShowInterstitial();
  void ShowRewarded();

  void onFirstFrame() override;

 private:
  void showCoins();
};

}  // namespace fp
