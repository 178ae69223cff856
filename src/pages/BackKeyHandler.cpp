#include "pages/BackKeyHandler.h"

#include "platform/ads/DesktopAds.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Page.h"
#include "promotion/WebViewController.h"

namespace fp {

BackKeyHandler* BackKeyHandler::instance = nullptr;
std::uint64_t BackKeyHandler::tookFrame_ = UINT64_MAX;

void BackKeyHandler::describe(ComponentType<BackKeyHandler>&) {}

void BackKeyHandler::onCreate() {
  if (instance && instance != this) {
    duplicate_ = true;
    fp::destroy(&gameObject());
    return;
  }
  instance = this;
  gameObject().keepAcrossLoads();
}

void BackKeyHandler::onDestroy() {
  if (instance == this) instance = nullptr;
}

void BackKeyHandler::onActivate() {
  if (duplicate_) return;
  backToken_ = Input::subscribeBack([this] {
    if (HandleBack()) tookFrame_ = Time::frameCount();
  });
}

void BackKeyHandler::onDeactivate() {
  if (backToken_) Input::unsubscribeBack(backToken_);
  backToken_ = 0;
}

bool BackKeyHandler::tookThisFrame() { return tookFrame_ == Time::frameCount(); }

Page* BackKeyHandler::topPage() {
  Engine* engine = Engine::current();
  if (!engine) return nullptr;
  Page* top = nullptr;
  int topOrder = INT32_MIN;
  for (Page* p : engine->findAll<Page>()) {
    const Canvas* canvas = p->gameObject().getComponentInParent<Canvas>();
    const int order = canvas ? canvas->sortingOrder : INT32_MIN;
    if (!top || order >= topOrder) {
      top = p;
      topOrder = order;
    }
  }
  return top;
}

bool BackKeyHandler::HandleBack() {
  if (WebViewController* web = WebViewController::instance; web && (web->showWebView || web->showExitView)) {
    web->BackPressedAction();
    return true;
  }
  if (DesktopAds* ads = DesktopAds::find(); ads && ads->advert().showing()) return true;
  Page* top = topPage();
  if (!top || !top->backButton) return false;
  log::debug("back key: '{}' of page '{}'", top->backButton->gameObject().name(), top->gameObject().path());
  top->backButton->Click();
  return true;
}

}  // namespace fp
