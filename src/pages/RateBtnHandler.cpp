/*
 * Keeps a rate button in step with the stored rating. The first frame reads the flag and either
 * disables the button or wires its click to the advert scheduler's rate pop-up. While the object
 * is active, a subscription to the rate page's static event disables the button as soon as an
 * answer comes in.
 */
#include "pages/RateBtnHandler.h"

#include "core/PrefKeys.h"
#include "pages/RatePage.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/log/Log.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "promotion/AdManager.h"

namespace fp {

void RateBtnHandler::describe(ComponentType<RateBtnHandler>& t) {
  t.method("RateClicked", &RateBtnHandler::RateClicked)
      .method("SuccessCallBack", &RateBtnHandler::SuccessCallBack)
      .method("FailCallBack", &RateBtnHandler::FailCallBack);
}

Button* RateBtnHandler::button() const { return gameObject().getComponent<Button>(); }

void RateBtnHandler::onActivate() {
  // Dropping a token still held keeps a repeated activation from leaving two subscriptions, of
  // which only the newer could be removed.
  unsubscribe();
  successToken_ = RatePage::RateSuccessCallBack.add([this] { SuccessCallBack(); });
}

void RateBtnHandler::onDeactivate() { unsubscribe(); }

// The event is static and outlives every scene: a handler that went without taking itself off
// would be called on a destroyed object at the next rating.
void RateBtnHandler::onDestroy() { unsubscribe(); }

void RateBtnHandler::unsubscribe() {
  if (successToken_) RatePage::RateSuccessCallBack.remove(successToken_);
  // Zero means no subscription, so onDestroy after onDeactivate finds nothing left to remove.
  successToken_ = 0;
}

void RateBtnHandler::onFirstFrame() {
  Button* b = button();
  if (!b) {
    log::warn("RateBtnHandler on '{}': no Button on its object", gameObject().path());
    return;
  }
  // A missing key reads as "false", so a new player gets a working button.
  if (Prefs::current().getString(prefkeys::IsRated, "false") == "true") {
    b->interactable = false;
    return;
  }
  b->interactable = true;
  if (!clickToken_) clickToken_ = b->onClick.add([this] { RateClicked(); });
}

void RateBtnHandler::RateClicked() {
  if (AdManager::instance) AdManager::instance->ShowRatePopUp();
  else log::warn("RateBtnHandler: no advert scheduler; no rate page");
}

void RateBtnHandler::SuccessCallBack() {
  if (Button* b = button()) b->interactable = false;
}

void RateBtnHandler::FailCallBack() {
  if (Button* b = button()) b->interactable = true;
}

}  // namespace fp
