/*
 * Loads and plays the rewarded video held by DesktopAds, passing its progress to whichever
 * handlers are set; show() works only after a successful load and uses that load up.
 */
#include "platform/ads/UnitRewardedVideo.h"

#include "platform/ads/DesktopAds.h"
#include "platform/ads/UnitAdNetwork.h"
#include "platform/ads/detail/DesktopUnitLoad.h"
#include "platform/log/Log.h"

namespace fp {

std::shared_ptr<UnitRewardedVideo> UnitRewardedVideo::instance() { return DesktopAds::get().rewardedVideo(); }

void UnitRewardedVideo::loadAd(const std::string& adUnitId) {
  if (loading_) return;
  // Set after the loading check, so an ignored call cannot change the unit that show() names.
  adUnitId_ = adUnitId;
  detail::loadOnDesktop(*this, &UnitRewardedVideo::loading_, &UnitRewardedVideo::loaded_);
}

void UnitRewardedVideo::show() {
  if (!loaded_) {
    log::debug("second advert network: no rewarded video loaded");
    return;
  }
  std::weak_ptr<UnitRewardedVideo> weak = weak_from_this();
  const bool shown = DesktopAds::get().showAdvert("Rewarded video - unit " + adUnitId_ + UnitAdNetwork::consentLabel(), [weak](AdvertOutcome outcome) {
    auto self = weak.lock();
    if (!self) return;
    // A finished advert reports the reward first and the close second; a skipped one goes straight
    // to the close.
    if (outcome == AdvertOutcome::Finished && self->onAdRewarded) self->onAdRewarded({"coins", 1.0});
    if (self->onAdClosed) self->onAdClosed();
  });
  if (!shown) {
    log::debug("second advert network: rewarded video waits, another advert is on screen");
    return;
  }
  loaded_ = false;
  if (onAdOpening) onAdOpening();
  if (onAdStarted) onAdStarted();
}

// Leaves the loading and loaded flags alone, so a running load still completes, only unheard.
void UnitRewardedVideo::clearHandlers() {
  onAdLoaded = nullptr;
  onAdFailedToLoad = nullptr;
  onAdOpening = nullptr;
  onAdStarted = nullptr;
  onAdClosed = nullptr;
  onAdRewarded = nullptr;
  onAdLeavingApplication = nullptr;
}

}  // namespace fp
