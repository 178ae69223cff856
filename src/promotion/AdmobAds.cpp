/*
 * Drives two advert networks, called the second and the third here: it loads and shows
 * interstitials, rewarded videos and banners, and hands both networks the player's consent
 * answers. The object kept for the run starts the networks in onCreate and listens to the third
 * one from its first frame. Adverts of the second network must be requested before they can be
 * shown, and the load handlers keep the retries going. Results leave by two ways: an opened
 * interstitial restarts the time gap in AdManager, and an earned video reward goes to admanager.
 * Consent answers live in Prefs and are passed on from there.
 */
#include "promotion/AdmobAds.h"

#include <algorithm>

#include "core/PrefKeys.h"
#include "platform/ads/UnitAdNetwork.h"
#include "platform/ads/UnitBannerView.h"
#include "platform/ads/UnitInterstitial.h"
#include "platform/ads/UnitRewardedVideo.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/log/Log.h"
#include "platform/prefs/Prefs.h"
#include "promotion/AdManager.h"
#include "platform/scene/Engine.h"
#include "platform/scene/RunSingleton.h"
#include "promotion/front/admanager.h"

namespace fp {
namespace {

// The wait before the next retry after one more failure.
float nextRetry(float& current) {
  // Updates the caller's stored wait as well as returning it, so repeated failures wait
  // kFirstRetrySeconds, then twice that, then four times, up to kLastRetrySeconds. A load handler
  // that sets the wait back to 0 starts the series again.
  current = current <= 0.0f ? AdmobAds::kFirstRetrySeconds : std::min(current * 2.0f, AdmobAds::kLastRetrySeconds);
  return current;
}

}  // namespace

AdmobAds* AdmobAds::instance = nullptr;
// Tells that both networks have been asked to start, not that they are ready; ShowClipaBanner asks
// the third network itself for that.
bool AdmobAds::initialized = false;

void AdmobAds::describe(ComponentType<AdmobAds>& t) {
  registerEnum<AdPosition>({{"Top", AdPosition::Top}, {"Bottom", AdPosition::Bottom},
                            {"TopLeft", AdPosition::TopLeft}, {"TopRight", AdPosition::TopRight},
                            {"BottomLeft", AdPosition::BottomLeft}, {"BottomRight", AdPosition::BottomRight},
                            {"Center", AdPosition::Center}, {"CenterLeft", AdPosition::CenterLeft},
                            {"CenterRight", AdPosition::CenterRight}});
  t.field("admobAppId", &AdmobAds::admobAppId)
      .field("bannerBottomLeftId", &AdmobAds::bannerBottomLeftId)
      .field("bannerBottomRightId", &AdmobAds::bannerBottomRightId)
      .field("bannerTopLeftId", &AdmobAds::bannerTopLeftId)
      .field("bannerTopRightId", &AdmobAds::bannerTopRightId)
      .field("bannerBoxId", &AdmobAds::bannerBoxId)
      .field("interstitialId", &AdmobAds::interstitialId)
      .field("rewardedVideoId", &AdmobAds::rewardedVideoId)
      .field("boxBannerPosition", &AdmobAds::boxBannerPosition)
      .field("clipaGameId", &AdmobAds::clipaGameId)
      .field("clipaTestMode", &AdmobAds::clipaTestMode)
      .field("clipaRewardedPlacement", &AdmobAds::clipaRewardedPlacement)
      .field("clipaBannerPlacement", &AdmobAds::clipaBannerPlacement)
      .field("clipaBannerPosition", &AdmobAds::clipaBannerPosition);
}

void AdmobAds::onCreate() {
  // A later copy stops here, and the same flag keeps it out of onFirstFrame and onDestroy, so its
  // end cannot clear the handlers or the instance of the kept object.
  duplicate_ = !keepFirstForTheRun(*this, instance);
  if (duplicate_) return;
  rewardBasedVideo = UnitRewardedVideo::instance();
  UnitAdNetwork::initialize(admobAppId);
  PlacementAdNetwork::instance().initialize(clipaGameId, clipaTestMode);
  initialized = true;
  // Passes on the answers stored in an earlier run, or the restrictive defaults when there are
  // none.
  ApplyConsent();
}

void AdmobAds::onFirstFrame() {
  if (duplicate_) return;
  PlacementAdNetwork::instance().addListener(*this);
  // Remembered so that onDestroy removes the listener only if the first frame was reached.
  listening_ = true;
}

void AdmobAds::onDestroy() {
  if (duplicate_) return;
  // At shutdown the networks may have gone first.
  if (PlacementAdNetwork* network = PlacementAdNetwork::find(); network && listening_) network->removeListener(*this);
  // The rewarded video is a shared object whose load handlers capture this; left in place, they
  // could call into a destroyed object.
  if (rewardBasedVideo) rewardBasedVideo->clearHandlers();
  if (instance == this) {
    instance = nullptr;
    initialized = false;
  }
}

PlacementAdNetwork* AdmobAds::clipa() const { return &PlacementAdNetwork::instance(); }

// --- second network: interstitials ------------------------------------------------------------

void AdmobAds::requestInterstital() {
  // Drops a retry still waiting, so a request made by hand in the meantime is not followed by a
  // second load that replaces its advert.
  cancelInvoke("requestInterstital");
  interstitial = UnitInterstitial::create(interstitialId);
  interstitial->onAdLoaded = [this] {
    // A successful load ends the run of failures, so the next failure waits the shortest time
    // again.
    interstitialRetry_ = 0.0f;
    log::debug("Interstitial ad loaded");
  };
  // Without a retry one failed load left this network without interstitials for the whole run.
  interstitial->onAdFailedToLoad = [this](const std::string& message) {
    log::debug("couldnt load ad {}", message);
    const float wait = nextRetry(interstitialRetry_);
    log::debug("interstitial load tried again in {:.0f} s", wait);
    invoke("requestInterstital", wait, [this] { requestInterstital(); });
  };
  // The gap counts from the real opening, not from the call to show, so an advert that never
  // appears does not hold back the next one.
  interstitial->onAdOpening = [] {
    log::debug("Interstitial ad opened");
    if (AdManager::instance) AdManager::instance->interstitialShown();
  };
  interstitial->onAdClosed = [this] {
    log::debug("Ad Closed");
    // An interstitial is used up by one showing, so the next is fetched as soon as this one
    // closes.
    requestInterstital();
  };
  interstitial->onAdLeavingApplication = [] { log::debug("Interstitial ad leaving application"); };
  interstitial->loadAd();
}

bool AdmobAds::isAdmobInterstitialLoaded() const { return interstitial && interstitial->isLoaded(); }

void AdmobAds::ShowAdmobInterstitialAd() {
  if (isAdmobInterstitialLoaded()) interstitial->show();
}

// --- second network: rewarded video -----------------------------------------------------------

void AdmobAds::loadRewardVideo() {
  cancelInvoke("loadRewardVideo");
  // Needs onCreate to have run on the kept object, since that is where the pointer is set. The
  // handlers below are assigned anew at each load, replacing the earlier ones on the same shared
  // video.
  UnitRewardedVideo& video = *rewardBasedVideo;
  video.onAdLoaded = [this] {
    rewardedRetry_ = 0.0f;
    log::debug("Rewarded video loaded");
  };
  video.onAdFailedToLoad = [this](const std::string& message) {
    log::debug("Rewarded video failed to load {}", message);
    const float wait = nextRetry(rewardedRetry_);
    log::debug("rewarded video load tried again in {:.0f} s", wait);
    invoke("loadRewardVideo", wait, [this] { loadRewardVideo(); });
  };
  video.onAdOpening = [] { log::debug("Rewarded video opening"); };
  video.onAdClosed = [] { log::debug("Rewarded video closed"); };
  // The reward hangs on this event and not on closing, so a video closed early pays nothing. The
  // amount the network names is ignored; admanager decides what is given.
  video.onAdRewarded = [](const UnitRewardedVideo::Reward&) {
    if (admanager::instance) admanager::instance->rewardOfRewardedVideo();
  };
  video.onAdLeavingApplication = [] { log::debug("Rewarded video leaving application"); };
  video.loadAd(rewardedVideoId);
}

bool AdmobAds::isAdmobRewardedLoaded() const { return rewardBasedVideo && rewardBasedVideo->isLoaded(); }

void AdmobAds::showAdmobRewardedVideoAd() {
  if (isAdmobRewardedLoaded()) {
    rewardBasedVideo->show();
    return;
  }
  // This call shows nothing, but starts a load for a later one. It replaces a waiting retry
  // without resetting the wait, so another failure goes on doubling.
  loadRewardVideo();
  log::debug("Rewarded Video ad not loaded");
}

// --- third network ----------------------------------------------------------------------------

bool AdmobAds::isClipaInterstitialReady() const { return clipa()->isReady(PlacementAdNetwork::kDefaultPlacement); }

bool AdmobAds::isClipaRewardedReady() const { return clipa()->isReady(clipaRewardedPlacement); }

void AdmobAds::ShowClipaInterstitialAd() {
  if (isClipaInterstitialReady()) clipa()->show(PlacementAdNetwork::kDefaultPlacement);
  else log::debug("Interstitial ad not ready at the moment! Please try again later!");
}

void AdmobAds::ShowClipaRewardedVideoAd() {
  if (isClipaRewardedReady()) clipa()->show(clipaRewardedPlacement);
  else log::debug("Rewarded video is not ready at the moment! Please try again later!");
}

void AdmobAds::onAdsStart(const std::string& placement) {
  // Only the default placement carries interstitials; a rewarded video starting does not restart
  // the interstitial gap.
  if (placement == PlacementAdNetwork::kDefaultPlacement && AdManager::instance) AdManager::instance->interstitialShown();
}

void AdmobAds::onAdsFinish(const std::string& placement, ShowResult result) {
  if (result == ShowResult::Failed) {
    log::warn("The ad did not finish due to an error.");
    return;
  }
  // A skipped video and a finished interstitial grant nothing.
  if (result == ShowResult::Finished && placement == clipaRewardedPlacement && admanager::instance)
    admanager::instance->rewardOfRewardedVideo();
}

void AdmobAds::ShowClipaBanner() {
  bannerWaited_ = 0.0f;
  // Polls every half second, the first time without delay, until the network is initialised or the
  // limit is reached. With a limit of 2 s, four polls raise the count to 2.0 and the fifth gives
  // up.
  invokeRepeating("ShowClipaBanner", 0.0f, 0.5f, [this] {
    PlacementAdNetwork& network = *clipa();
    if (!network.isInitialized()) {
      // A network that never starts would be polled for the whole run.
      if (bannerWaited_ >= kBannerWaitSeconds) {
        cancelInvoke("ShowClipaBanner");
        log::warn("third network not initialised after {:.0f} s: no banner", kBannerWaitSeconds);
      }
      bannerWaited_ += 0.5f;
      return;
    }
    // Ends the polling before showing, otherwise the banner would be shown again every half
    // second.
    cancelInvoke("ShowClipaBanner");
    network.showBanner(clipaBannerPlacement);
    network.setBannerPosition(clipaBannerPosition);
  });
}

// --- banners ----------------------------------------------------------------------------------

void AdmobAds::requestBanner(std::shared_ptr<UnitBannerView>& view, const std::string& unit, AdSize size,
                             AdPosition at, const char* name) {
  // Takes down the banner already in this slot first, so a repeated request leaves one banner
  // there and not two.
  hideBanner(view);
  view = UnitBannerView::create(unit, size, at);
  // The handlers keep the bare pointer and may run much later, so name must be a string literal,
  // as it is in the calls below. A failed banner is only logged, with no retry.
  view->onAdLoaded = [name] { log::debug("{} banner loaded", name); };
  view->onAdFailedToLoad = [name](const std::string& message) { log::debug("{} banner failed: {}", name, message); };
  view->loadAd();
}

void AdmobAds::hideBanner(std::shared_ptr<UnitBannerView>& view) {
  // Destroys the banner explicitly, because another holder of the shared pointer could keep the
  // object alive after the reset. An empty slot is left as it is.
  if (view) view->destroy();
  view.reset();
}

void AdmobAds::reqBannerAdBottomLeft() {
  requestBanner(bannerViewBottomLeft, bannerBottomLeftId, AdSize::Banner(), AdPosition::BottomLeft, "Bottom left");
}
void AdmobAds::reqBannerAdBottomRight() {
  requestBanner(bannerViewBottomRight, bannerBottomRightId, AdSize::Banner(), AdPosition::BottomRight, "Bottom right");
}
void AdmobAds::reqBannerAdTopLeft() {
  requestBanner(bannerViewTopLeft, bannerTopLeftId, AdSize::Banner(), AdPosition::TopLeft, "Top left");
}
void AdmobAds::reqBannerAdTopRight() {
  requestBanner(bannerViewTopRight, bannerTopRightId, AdSize::Banner(), AdPosition::TopRight, "Top right");
}
void AdmobAds::reqBannerAdBox() {
  requestBanner(bannerViewBox, bannerBoxId, AdSize::MediumRectangle(), boxBannerPosition, "Box");
}

void AdmobAds::hideBannerBottomLeft() { hideBanner(bannerViewBottomLeft); }
void AdmobAds::hideBannerBottomRight() { hideBanner(bannerViewBottomRight); }
void AdmobAds::hideBannerTopLeft() { hideBanner(bannerViewTopLeft); }
void AdmobAds::hideBannerTopRight() { hideBanner(bannerViewTopRight); }
void AdmobAds::hideBannerBox() { hideBanner(bannerViewBox); }

// Returns a reference to the slot itself, so it follows later requests and hides. The box banner
// is not reachable here, even when boxBannerPosition is a corner; other positions give a lasting
// empty pointer.
const std::shared_ptr<UnitBannerView>& AdmobAds::bannerView(AdPosition corner) const {
  static const std::shared_ptr<UnitBannerView> none;
  switch (corner) {
    case AdPosition::BottomLeft: return bannerViewBottomLeft;
    case AdPosition::BottomRight: return bannerViewBottomRight;
    case AdPosition::TopLeft: return bannerViewTopLeft;
    case AdPosition::TopRight: return bannerViewTopRight;
    default: return none;
  }
}

// --- consent ----------------------------------------------------------------------------------

void AdmobAds::SetUserConsent(bool accept) {
  Prefs::current().setInt(prefkeys::UserConsent, static_cast<int>(accept ? UserConsent::Accept : UserConsent::Deny));
  // Applied at once, so the networks learn the new answer without a restart.
  ApplyConsent();
}

void AdmobAds::SetCCPAConsent(bool accept) {
  Prefs::current().setInt(prefkeys::CcpaConsent, static_cast<int>(accept ? UserConsent::Accept : UserConsent::Deny));
  ApplyConsent();
}

UserConsent AdmobAds::GetUserConsent() const {
  // A missing key reads as 0, which is unset without a warning; a stored 3 is logged and also
  // treated as unset.
  const int v = Prefs::current().getInt(prefkeys::UserConsent, 0);
  if (v == 1 || v == 2) return static_cast<UserConsent>(v);
  if (v != 0) log::warn("stored \"UserConsent\" is {}, not 0, 1 or 2; read as unset", v);
  return UserConsent::Unset;
}

bool AdmobAds::UserConsentWasSet() const { return GetUserConsent() != UserConsent::Unset; }

bool AdmobAds::CCPAConsentWasSet() const {
  const int v = Prefs::current().getInt(prefkeys::CcpaConsent, 0);
  return v == 1 || v == 2;
}

void AdmobAds::ApplyConsent() const {
  const bool personalised = GetUserConsent() == UserConsent::Accept;
  // Only a stored Accept allows anything, so an unanswered question counts as a refusal for both
  // networks.
  const bool saleAllowed = Prefs::current().getInt(prefkeys::CcpaConsent, 0) == static_cast<int>(UserConsent::Accept);
  // The two networks take the sale answer in opposite senses. With personalised adverts accepted
  // and the sale question unanswered, this one receives true and true, the other true and false.
  UnitAdNetwork::setRequestConsent(personalised, !saleAllowed);
  PlacementAdNetwork::instance().setConsent(personalised, saleAllowed);
}

}  // namespace fp
