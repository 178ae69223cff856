/*
 * Runs one interstitial from load to close: the shared desktop load sets the flags, show() needs
 * loaded_, and the advert's callback reports the close whether it was finished or skipped.
 */
#include "platform/ads/UnitInterstitial.h"

#include "platform/ads/DesktopAds.h"
#include "platform/ads/UnitAdNetwork.h"
#include "platform/ads/detail/DesktopUnitLoad.h"
#include "platform/log/Log.h"

namespace fp {

std::shared_ptr<UnitInterstitial> UnitInterstitial::create(std::string adUnitId) {
  return std::make_shared<UnitInterstitial>(Token{}, std::move(adUnitId));
}

void UnitInterstitial::loadAd() {
  if (loading_) return;
  detail::loadOnDesktop(*this, &UnitInterstitial::loading_, &UnitInterstitial::loaded_);
}

void UnitInterstitial::show() {
  if (!loaded_) {
    log::debug("second advert network: interstitial '{}' is not loaded", adUnitId_);
    return;
  }
  // Weak, so an advert on screen does not keep this object alive.
  std::weak_ptr<UnitInterstitial> weak = weak_from_this();
  const bool shown = DesktopAds::get().showAdvert("Interstitial - unit " + adUnitId_ + UnitAdNetwork::consentLabel(), [weak](AdvertOutcome) {
    if (auto self = weak.lock(); self && self->onAdClosed) self->onAdClosed();
  });
  if (!shown) {
    log::debug("second advert network: interstitial '{}' waits, another advert is on screen", adUnitId_);
    return;
  }
  // Cleared only once the advert is up, so a refused show can be tried again without another load.
  loaded_ = false;
  if (onAdOpening) onAdOpening();
}

}  // namespace fp
