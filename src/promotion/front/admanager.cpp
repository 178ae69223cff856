/*
 * Routes advert requests to AdmobAds and pays out the rewards of watched videos. The interstitial
 * and rewarded calls choose between two networks by the priority flags and by what is ready, while
 * the banner calls pass straight through. What a rewarded video is for travels outside the object:
 * ShowRewardedVideAdGeneric writes a key to Prefs, and rewardOfRewardedVideo later reads it,
 * clears it and runs the matching reward. The handlers sit in a static table and must be installed
 * before a video completes. Without AdmobAds::instance a request logs a warning and shows nothing.
 */
#include "promotion/front/admanager.h"

#include "core/PrefKeys.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/log/Log.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/Engine.h"
#include "platform/scene/RunSingleton.h"
#include "promotion/AdManager.h"
#include "promotion/AdmobAds.h"
#include "promotion/PromotionTypes.h"

namespace fp {

admanager* admanager::instance = nullptr;

// The registered names are string literals, so renaming a member in C++ leaves its registered name
// as it was.
void admanager::describe(ComponentType<admanager>& t) {
  t.field("AdmobPriorityInter", &admanager::AdmobPriorityInter)
      .field("ClipaPriorityInter", &admanager::ClipaPriorityInter)
      .field("AdmobPriorityRewarded", &admanager::AdmobPriorityRewarded)
      .field("ClipaPriorityRewarded", &admanager::ClipaPriorityRewarded);
  t.method("ShowGenericVideoAd", &admanager::ShowGenericVideoAd)
      .method("ShowRewardedVideAdGeneric", &admanager::ShowRewardedVideAdGeneric)
      .method("showbannerbottomLeft", &admanager::showbannerbottomLeft)
      .method("showbannerbottomRight", &admanager::showbannerbottomRight)
      .method("showbannerTopLeft", &admanager::showbannerTopLeft)
      .method("showbannerTopRight", &admanager::showbannerTopRight)
      .method("showBoxBanner", &admanager::showBoxBanner)
      .method("hideBottomLeftBanner", &admanager::hideBottomLeftBanner)
      .method("hideBottomRightBanner", &admanager::hideBottomRightBanner)
      .method("hideTopLeftBanner", &admanager::hideTopLeftBanner)
      .method("hideTopRightBanner", &admanager::hideTopRightBanner)
      .method("hideBoxBanner", &admanager::hideBoxBanner)
      .method("ShowClipaBannerAd", &admanager::ShowClipaBannerAd);
}

namespace {

// The wrapper every front operation goes through; a run without one is a broken first scene.
AdmobAds* wrapper(const char* operation) {
  // Looked up afresh on each call and not kept, so callers must test the result for null; the name
  // passed in only labels the log line.
  if (!AdmobAds::instance) log::warn("admanager.{}: no AdmobAds in the run; nothing shown", operation);
  return AdmobAds::instance;
}

}  // namespace

// The lambdas capture nothing and read the static table when a reward is granted, so a handler
// installed or removed after construction still counts. The emptiness test matters because calling
// an empty std::function throws std::bad_function_call.
admanager::admanager()
    : skipLevelReward([] {
        if (rewardHandlers_[skipLevelKey]) rewardHandlers_[skipLevelKey]();
        else log::warn("reward key 0: no GameManager to skip the level");
      }),
      levelCompleteCoinsReward([] {
        if (rewardHandlers_[levelCompleteCoinsKey]) rewardHandlers_[levelCompleteCoinsKey]();
        else log::warn("reward key 1: no LevelComplete to credit the coins");
      }),
      failedPanelCoinsReward([] {
        if (rewardHandlers_[failedPanelCoinsKey]) rewardHandlers_[failedPanelCoinsKey]();
        else log::warn("reward key 2: no GameManager to credit the coins");
      }) {}

void admanager::onCreate() {
  // The result is kept in a member because onFirstFrame must know it too: a second front must not
  // request adverts again.
  duplicate_ = !keepFirstForTheRun(*this, instance);
  if (duplicate_) return;
}

void admanager::onFirstFrame() {
  if (duplicate_) return;
  AdmobAds* ads = wrapper("onFirstFrame");
  if (!ads) return;
  ads->requestInterstital();
  ads->loadRewardVideo();
}

void admanager::onDestroy() {
  // A duplicate can be destroyed while the first front lives on, so only the registered object may
  // clear the pointer.
  if (instance == this) instance = nullptr;
}

// The scheduler's gate holds every interstitial: the least time between two (AdDelay) and none
// before the player has seen a win. Without the gate the first win, its Next and the next loss
// each showed one, three in about twenty seconds.
void admanager::ShowGenericVideoAd() {
  AdmobAds* wrapped = wrapper("ShowGenericVideoAd");
  if (!wrapped) return;
  AdmobAds& ads = *wrapped;
  AdManager* gate = AdManager::instance;
  // A run with no AdManager has no gate, and the interstitial goes ahead.
  if (gate && !gate->interstitialAllowed()) return;
  // The gate restarts when the network reports the advert open (AdmobAds), not here: a show that
  // opens nothing must not hold back the next one.
  if (AdmobPriorityInter) {
    // With the default flags a loaded Admob interstitial is shown, otherwise Clipa is asked
    // without a readiness test. This flag wins when both are set.
    if (ads.isAdmobInterstitialLoaded()) showVideoAd();
    else ads.ShowClipaInterstitialAd();
  } else if (ClipaPriorityInter) {
    if (ads.isClipaInterstitialReady()) ads.ShowClipaInterstitialAd();
    else showVideoAd();
  }
}

void admanager::ShowRewardedVideAdGeneric(int i) {
  // Stored before the show because rewardOfRewardedVideo takes no argument and learns the key from
  // here alone. A later request overwrites it: after 3 and then 1, one completion grants reward 1
  // and the next finds no key.
  Prefs::current().setInt(prefkeys::RewardKey, i);
  AdmobAds* wrapped = wrapper("ShowRewardedVideAdGeneric");
  if (!wrapped) return;
  AdmobAds& ads = *wrapped;
  // Tested in the opposite order to interstitials: with both flags set, Clipa goes first here and
  // Admob there.
  if (ClipaPriorityRewarded) {
    if (ads.isClipaRewardedReady()) ads.ShowClipaRewardedVideoAd();
    else showRewardedVideoAd();
  } else if (AdmobPriorityRewarded) {
    if (ads.isAdmobRewardedLoaded()) showRewardedVideoAd();
    else ads.ShowClipaRewardedVideoAd();
  }
}

// The key is cleared once its reward is granted: a late or repeated completion of the same video
// finds none and grants nothing (it used to grant the reward again).
void admanager::rewardOfRewardedVideo() {
  Prefs& prefs = Prefs::current();
  if (!prefs.hasKey(prefkeys::RewardKey)) {
    log::debug("rewardOfRewardedVideo: no reward key; nothing granted");
    return;
  }
  const int key = prefs.getInt(prefkeys::RewardKey, 0);
  // Deleted before the reward runs, so if a handler requests another video, the key it stores
  // survives this call.
  prefs.deleteKey(prefkeys::RewardKey);
  log::debug("rewardOfRewardedVideo: reward key {}", key);
  // Keys 0 to 2 go through the public function members, which can be replaced, while 3 and 4 call
  // the table directly. An unknown key is used up without a reward.
  switch (key) {
    case 0: skipLevelReward(); break;
    case 1: levelCompleteCoinsReward(); break;
    case 2: failedPanelCoinsReward(); break;
    case hintKey:
      if (rewardHandlers_[hintKey]) rewardHandlers_[hintKey]();
      else log::warn("reward key 3: no hint button to show the hint");
      break;
    case shopCoinsKey:
      if (rewardHandlers_[shopCoinsKey]) rewardHandlers_[shopCoinsKey]();
      else log::warn("reward key 4: no shop to credit the coins");
      break;
    default: break;
  }
}

void admanager::showVideoAd() {
  if (AdmobAds* ads = wrapper("showVideoAd")) ads->ShowAdmobInterstitialAd();
}

void admanager::showRewardedVideoAd() {
  if (AdmobAds* ads = wrapper("showRewardedVideoAd")) ads->showAdmobRewardedVideoAd();
}

void admanager::showbannerbottomLeft() {
  if (AdmobAds* ads = wrapper("showbannerbottomLeft")) ads->reqBannerAdBottomLeft();
}
void admanager::showbannerbottomRight() {
  if (AdmobAds* ads = wrapper("showbannerbottomRight")) ads->reqBannerAdBottomRight();
}
void admanager::showbannerTopLeft() {
  if (AdmobAds* ads = wrapper("showbannerTopLeft")) ads->reqBannerAdTopLeft();
}
void admanager::showbannerTopRight() {
  if (AdmobAds* ads = wrapper("showbannerTopRight")) ads->reqBannerAdTopRight();
}

void admanager::showBoxBanner(int i) {
  AdmobAds* wrapped = wrapper("showBoxBanner");
  if (!wrapped) return;
  AdmobAds& ads = *wrapped;
  // The position is written to AdmobAds first, as the request below takes no argument. A number
  // that matches no case still requests the box, with the position last set.
  switch (static_cast<BannerBoxPos>(i)) {
    case BannerBoxPos::bottomleft: ads.boxBannerPosition = AdPosition::BottomLeft; break;
    case BannerBoxPos::bottomRight: ads.boxBannerPosition = AdPosition::BottomRight; break;
    case BannerBoxPos::TopLeft: ads.boxBannerPosition = AdPosition::TopLeft; break;
    case BannerBoxPos::TopRight: ads.boxBannerPosition = AdPosition::TopRight; break;
    case BannerBoxPos::Center: ads.boxBannerPosition = AdPosition::Center; break;
    case BannerBoxPos::Top: ads.boxBannerPosition = AdPosition::Top; break;
    case BannerBoxPos::Bottom: ads.boxBannerPosition = AdPosition::Bottom; break;
    case BannerBoxPos::CenterLeft: ads.boxBannerPosition = AdPosition::CenterLeft; break;
    case BannerBoxPos::CenterRight: break;
    default: log::warn("showBoxBanner: {} is no box position; the box keeps its place", i); break;
  }
  ads.reqBannerAdBox();
}

void admanager::hideBottomLeftBanner() {
  if (AdmobAds* ads = wrapper("hideBottomLeftBanner")) ads->hideBannerBottomLeft();
}
void admanager::hideBottomRightBanner() {
  if (AdmobAds* ads = wrapper("hideBottomRightBanner")) ads->hideBannerBottomRight();
}
void admanager::hideTopLeftBanner() {
  if (AdmobAds* ads = wrapper("hideTopLeftBanner")) ads->hideBannerTopLeft();
}
void admanager::hideTopRightBanner() {
  if (AdmobAds* ads = wrapper("hideTopRightBanner")) ads->hideBannerTopRight();
}
void admanager::hideBoxBanner() {
  if (AdmobAds* ads = wrapper("hideBoxBanner")) ads->hideBannerBox();
}

void admanager::ShowClipaBannerAd() {
  if (AdmobAds* ads = wrapper("ShowClipaBannerAd")) ads->ShowClipaBanner();
}

}  // namespace fp
