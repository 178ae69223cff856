/*
 * Draws one banner through the desktop networks once its load succeeds. A nonzero strip_ means it
 * is drawn, and destroyed_ is final: it blocks new loads and makes a pending one end without
 * drawing or calling a handler.
 */
#include "platform/ads/UnitBannerView.h"

#include <spdlog/fmt/fmt.h>

#include "platform/ads/DesktopAds.h"
#include "platform/ads/UnitAdNetwork.h"

namespace fp {

std::shared_ptr<UnitBannerView> UnitBannerView::create(std::string adUnitId, AdSize size, AdPosition position) {
  return std::make_shared<UnitBannerView>(Token{}, std::move(adUnitId), size, position);
}

UnitBannerView::~UnitBannerView() { destroy(); }

void UnitBannerView::loadAd() {
  if (loading_ || destroyed_ || strip_) return;
  loading_ = true;
  // A weak pointer, so a pending load does not keep a dropped view alive.
  std::weak_ptr<UnitBannerView> weak = weak_from_this();
  DesktopAds::get().load([weak](bool ok, const std::string& error) {
    auto self = weak.lock();
    if (!self || self->destroyed_) return;
    // Cleared before the handlers run, so a failure handler may call loadAd again.
    self->loading_ = false;
    if (!ok) {
      if (self->onAdFailedToLoad) self->onAdFailedToLoad(error);
      return;
    }
    self->strip_ = DesktopAds::get().addBanner(
        fmt::format("Test banner {}x{} - unit {}{}", self->size_.width, self->size_.height, self->adUnitId_,
                    UnitAdNetwork::consentLabel()),
        self->position_, self->size_);
    if (self->onAdLoaded) self->onAdLoaded();
  });
}

void UnitBannerView::destroy() {
  destroyed_ = true;
  if (!strip_) return;
  // The test networks may already have gone with their engine.
  if (DesktopAds* ads = DesktopAds::find()) ads->removeBanner(strip_);
  // Makes a second destroy(), such as the destructor's, remove nothing.
  strip_ = 0;
}

}  // namespace fp
