/*
 * Turns the game's reports into named events and passes each straight to the current analytics
 * client, keeping no queue of its own. One hub survives scene loads: a hub created while another
 * is published destroys its own object, and the survivor publishes itself in instance on its first
 * frame. The report methods use no state of the hub.
 */
#include "core/FirebaseManager.h"

#include "platform/data/ComponentRegistry.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/services/AnalyticsClient.h"

namespace fp {

FirebaseManager* FirebaseManager::instance = nullptr;

void FirebaseManager::describe(ComponentType<FirebaseManager>& t) {
  t.method("Levelstart", &FirebaseManager::Levelstart)
      .method("Levelcomplete", &FirebaseManager::Levelcomplete)
      .method("Levelfail", &FirebaseManager::Levelfail)
      .method("RatePopup", &FirebaseManager::RatePopup)
      .method("buttonClick", &FirebaseManager::buttonClick);
}

void FirebaseManager::onCreate() {
  if (instance && instance != this) {
    // Remembered so that onFirstFrame, should it still run on this object, does not replace the
    // published hub.
    duplicate_ = true;
    fp::destroy(&gameObject());
    return;
  }
  gameObject().keepAcrossLoads();
}

void FirebaseManager::onFirstFrame() {
  if (!duplicate_) instance = this;
}

void FirebaseManager::onDestroy() {
  // A duplicate is destroyed while the real hub is published, so only the owner may clear the
  // pointer.
  if (instance == this) instance = nullptr;
}

void FirebaseManager::Levelstart(int num) { AnalyticsClient::current().logEvent("level_start", {{"level", num}}); }

void FirebaseManager::Levelcomplete(int num) {
  AnalyticsClient::current().logEvent("level_complete", {{"level", num}});
}

void FirebaseManager::Levelfail(int num) { AnalyticsClient::current().logEvent("level_fail", {{"level", num}}); }

void FirebaseManager::RatePopup(bool clicked) {
  AnalyticsClient::current().logEvent("rate_popup", {{"clicked", clicked}});
}

void FirebaseManager::buttonClick(std::string btnName) {
  AnalyticsClient::current().logEvent("button_click", {{"button", btnName}});
}

void FirebaseManager::HintUsed(int level, const std::string& target, double after, const std::string& paidWith) {
  AnalyticsClient::current().logEvent("hint_used", {{"level", level}, {"target", target}, {"after", after}, {"paid", paidWith}});
}

void FirebaseManager::ShopPurchase(std::string item, int price, int coinsLeft) {
  AnalyticsClient::current().logEvent("shop_purchase", {{"item", item}, {"price", price}, {"coins_left", coinsLeft}});
}

}  // namespace fp
