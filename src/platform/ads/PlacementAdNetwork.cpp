/*
 * Acts as a network client on top of DesktopAds, taking each placement through load, ready, show
 * and reload. A placement moves from loading_ to ready_ when its load succeeds, leaves ready_ when
 * it is shown as a video, and is requested again once that show is over. Listeners are told of
 * readiness, errors, starts and finishes. A banner is remembered as wanted, so it can be drawn
 * later when its placement becomes ready, and drawing it does not use the placement up.
 */
#include "platform/ads/PlacementAdNetwork.h"

#include <algorithm>

#include "platform/ads/DesktopAds.h"
#include "platform/log/Log.h"

namespace fp {

PlacementAdNetwork& PlacementAdNetwork::instance() { return DesktopAds::get().placements(); }

PlacementAdNetwork* PlacementAdNetwork::find() {
  DesktopAds* ads = DesktopAds::find();
  return ads ? &ads->placements() : nullptr;
}

void PlacementAdNetwork::initialize(std::string gameId, bool testMode) {
  // Repeated calls are ignored while initialisation runs and after it has succeeded. A failure
  // clears initializing_ and leaves initialized_ false, so a later call can try again.
  if (initializing_ || initialized_) return;
  initializing_ = true;
  gameId_ = std::move(gameId);
  log::debug("third advert network: initialising game '{}'{} (desktop test network)", gameId_,
             testMode ? " in test mode" : "");
  // The test networks' loads never touch a network; `this` lives as long as they do.
  DesktopAds::get().load([this](bool ok, const std::string& error) {
    initializing_ = false;
    if (!ok) {
      log::debug("third advert network: initialisation failed: {}", error);
      // A copy of the list is walked, here and in the other loops, so a listener may add or remove
      // itself inside the callback without upsetting the iteration.
      for (PlacementAdListener* l : std::vector(listeners_)) l->onAdsError(error);
      return;
    }
    initialized_ = true;
    for (const std::string& p : servedPlacements) loadPlacement(p);
  });
}

void PlacementAdNetwork::loadPlacement(const std::string& placement) {
  // Allows one load at a time per placement, and none while a loaded advert is still waiting to be
  // shown.
  if (loading_.contains(placement) || ready_.contains(placement)) return;
  loading_.insert(placement);
  DesktopAds::get().load([this, placement](bool ok, const std::string& error) {
    // Cleared whatever the outcome, or the check above would refuse each later load of this
    // placement.
    loading_.erase(placement);
    if (!ok) {
      for (PlacementAdListener* l : std::vector(listeners_)) l->onAdsError(placement + ": " + error);
      return;
    }
    ready_.insert(placement);
    for (PlacementAdListener* l : std::vector(listeners_)) l->onAdsReady(placement);
    if (bannerWanted_ && placement == bannerPlacement_) drawBanner();
  });
}

bool PlacementAdNetwork::isReady(std::string_view placement) const {
  return initialized_ && ready_.contains(placement);
}

void PlacementAdNetwork::report(const std::string& placement, ShowResult result) {
  for (PlacementAdListener* l : std::vector(listeners_)) l->onAdsFinish(placement, result);
}

void PlacementAdNetwork::show(std::string_view placementName) {
  const std::string placement(placementName);
  DesktopAds& ads = DesktopAds::get();
  if (!isReady(placement)) {
    log::debug("third advert network: placement '{}' is not ready", placement);
    report(placement, ShowResult::Failed);
    return;
  }
  // Used up before the outcome is known, so isReady is false until a new load completes. At the
  // default load time, onAdsReady follows a closed advert's onAdsFinish after about 0.5 s.
  ready_.erase(placement);
  if (ads.failShows) {
    report(placement, ShowResult::Failed);
    loadPlacement(placement);
    return;
  }
  const bool shown = ads.showAdvert("Video - placement " + placement + (gdprConsent_ ? " - personalised" : " - not personalised"), [this, placement](AdvertOutcome outcome) {
    // An outcome other than Finished is reported as Skipped, and listeners hear the result before
    // the next load is requested.
    report(placement, outcome == AdvertOutcome::Finished ? ShowResult::Finished : ShowResult::Skipped);
    loadPlacement(placement);
  });
  if (!shown) {
    // The advert was not played, so the placement goes back to ready and needs no new load.
    ready_.insert(placement);
    log::debug("third advert network: placement '{}' not shown, another advert is on screen", placement);
    report(placement, ShowResult::Failed);
    return;
  }
  for (PlacementAdListener* l : std::vector(listeners_)) l->onAdsStart(placement);
}

void PlacementAdNetwork::addListener(PlacementAdListener& listener) {
  if (std::find(listeners_.begin(), listeners_.end(), &listener) == listeners_.end()) listeners_.push_back(&listener);
}

void PlacementAdNetwork::removeListener(PlacementAdListener& listener) { std::erase(listeners_, &listener); }

void PlacementAdNetwork::showBanner(std::string_view placement) {
  bannerPlacement_ = std::string(placement);
  // Recorded before the checks below: when the placement is still loading, the end of that load
  // sees bannerWanted_ and draws the strip.
  bannerWanted_ = true;
  if (!initialized_) {
    log::debug("third advert network: banner '{}' asked before initialisation", bannerPlacement_);
    return;
  }
  if (isReady(bannerPlacement_)) drawBanner();
  else loadPlacement(bannerPlacement_);
}

void PlacementAdNetwork::drawBanner() {
  DesktopAds& ads = DesktopAds::get();
  // Removing the old strip first keeps one banner on screen, and lets setBannerPosition move it by
  // drawing it anew.
  if (bannerStrip_) ads.removeBanner(bannerStrip_);
  bannerStrip_ = ads.addBanner("Test banner - placement " + bannerPlacement_, bannerPosition_, AdSize::Banner());
}

void PlacementAdNetwork::hideBanner() {
  // Cleared even with no strip up, so a load still running does not bring the banner back.
  bannerWanted_ = false;
  if (!bannerStrip_) return;
  DesktopAds::get().removeBanner(bannerStrip_);
  bannerStrip_ = 0;
}

void PlacementAdNetwork::setBannerPosition(AdPosition position) {
  bannerPosition_ = position;
  if (bannerStrip_) drawBanner();
}

void PlacementAdNetwork::setConsent(bool gdprConsent, bool privacyConsent) {
  // The next advert's label shows the new gdpr answer; one already on screen keeps the label it
  // was given.
  gdprConsent_ = gdprConsent;
  privacyConsent_ = privacyConsent;
  log::debug("third advert network: gdpr.consent={} privacy.consent={}", gdprConsent, privacyConsent);
}

}  // namespace fp
