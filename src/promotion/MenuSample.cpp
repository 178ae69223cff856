/*
 * Binds a sample menu's buttons to the promotion layer. Most presses go through scheduler(), which
 * finds the AdManager or logs which operation lacked one, so the page still works without it.
 * WatchVideo pays into the page's own stored count through a callback, while ShowRewardVideoAd
 * leaves the reward to the promise made to AdManager.
 */
#include "promotion/MenuSample.h"

#include <string>

#include "core/PrefKeys.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/log/Log.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/SceneUtil.h"
#include "platform/ui/Text.h"
#include "promotion/AdManager.h"
#include "promotion/CoinsAddedPopUp.h"
#include "promotion/FacebookController.h"

namespace fp {
namespace {

// The result may be null, so callers test it before use; `operation` only names the caller in the
// log line.
AdManager* scheduler(const char* operation) {
  if (!AdManager::instance) log::warn("MenuSample.{}: no AdManager in the run", operation);
  return AdManager::instance;
}

// Reads the stored count afresh on each call, so there is no cached copy to keep in step; 100
// stands in until a first value is saved.
int myCoins() { return Prefs::current().getInt(prefkeys::MyCoins, 100); }

}  // namespace

void MenuSample::describe(ComponentType<MenuSample>& t) {
  t.field("CoinsTxt", &MenuSample::CoinsTxt);
  t.method("PlayClick", &MenuSample::PlayClick)
      .method("WatchVideo", &MenuSample::WatchVideo)
      .method("LBClick", &MenuSample::LBClick)
      .method("ACHClick", &MenuSample::ACHClick)
      .method("MoreGamesClick", &MenuSample::MoreGamesClick)
      .method("FBLoginClick", &MenuSample::FBLoginClick)
      .method("FBShareClick", &MenuSample::FBShareClick)
      .method("SubmitScore", &MenuSample::SubmitScore)
      .method("ShowAd", &MenuSample::ShowAd)
      .method("ShowRewardVideoAd", &MenuSample::ShowRewardVideoAd)
      .method("ShowBanner", &MenuSample::ShowBanner)
      .method("HideBanner", &MenuSample::HideBanner)
      .method("ShowInterstitial", &MenuSample::ShowInterstitial)
      .method("ShowRewarded", &MenuSample::ShowRewarded);
}

void MenuSample::showCoins() {
  if (CoinsTxt) CoinsTxt->text = "Coins:" + std::to_string(myCoins());
}

void MenuSample::onFirstFrame() {
  showCoins();
  if (AdManager* ads = scheduler("onFirstFrame")) ads->RunActions(PageType::Menu, 1, 0);
}

void MenuSample::PlayClick() { loadScene("LevelSelectionSample"); }

void MenuSample::WatchVideo() {
  AdManager* ads = scheduler("WatchVideo");
  if (!ads) return;
  // The callback may run after this page has gone, so it holds a handle to test instead of a bare
  // `this`.
  Handle<MenuSample> self(this);
  ads->ShowRewardVideoWithCallback([self](bool isRewarded) {
    if (!isRewarded) return;
    // The coins are saved before the handle is tested, so the reward counts even if the page is
    // gone. From the default, 100 + 1000 stores 1100.
    Prefs::current().setInt(prefkeys::MyCoins, myCoins() + kVideoCoins);
    if (self) self->showCoins();
    if (CoinsAddedPopUp::instance) CoinsAddedPopUp::instance->Open(kVideoCoins, RewardDescType::WatchVideo);
  });
}

void MenuSample::LBClick() {
  if (AdManager* ads = scheduler("LBClick")) ads->ShowLeaderBoards();
}
void MenuSample::ACHClick() {
  if (AdManager* ads = scheduler("ACHClick")) ads->ShowAchievements();
}
void MenuSample::MoreGamesClick() {
  if (AdManager* ads = scheduler("MoreGamesClick")) ads->ShowMoreGames();
}
void MenuSample::FBLoginClick() {
  // Unlike the scheduler calls, a missing controller is passed over without a log line.
  if (FacebookController::instance) FacebookController::instance->FBLogIn();
}
void MenuSample::FBShareClick() {
  if (FacebookController::instance) FacebookController::instance->FBShare();
}
void MenuSample::SubmitScore() {
  if (AdManager* ads = scheduler("SubmitScore")) ads->SubmitScore(1000);
}
void MenuSample::ShowAd() {
  if (AdManager* ads = scheduler("ShowAd")) ads->ShowAd();
}
void MenuSample::ShowRewardVideoAd() {
  // This promise is of type Coins, which CallbacksController credits to the game's total, so the
  // count shown on this page does not change.
  if (AdManager* ads = scheduler("ShowRewardVideoAd")) ads->ShowRewardVideo(1000, RewardType::Coins);
}

void MenuSample::ShowBanner() {}
void MenuSample::HideBanner() {}
void MenuSample::ShowInterstitial() {}
void MenuSample::ShowRewarded() {}

}  // namespace fp
