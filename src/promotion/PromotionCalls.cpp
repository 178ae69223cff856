/*
 * Passes two requests on to whichever promotion object is alive at the moment of the call; without
 * one the request is dropped with a debug line, not queued.
 */
#include "promotion/PromotionCalls.h"

#include "platform/log/Log.h"
#include "promotion/AdManager.h"
#include "promotion/front/admanager.h"

namespace fp {

void requestInterstitial() {
  if (admanager::instance) {
    admanager::instance->ShowGenericVideoAd();
    return;
  }
  log::debug("no advert front: no interstitial");
}

void showToast(const std::string& msg) {
  if (AdManager::instance) {
    AdManager::instance->ShowToast(msg);
    return;
  }
  log::debug("no advert scheduler for the toast \"{}\"", msg);
}

}  // namespace fp
