/*
 * Decides who gets a press of the back key. HandleBack offers it to the web view, then a showing
 * advert, then the topmost page, and returns false when none takes it. The subscription made in
 * onActivate notes the frame of a taken press, and tookThisFrame lets other code tell that the
 * press is spent.
 */
#include "pages/BackKeyHandler.h"

#include <algorithm>
#include <vector>

#include "platform/ads/DesktopAds.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/RunSingleton.h"
#include "platform/time/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Page.h"
#include "promotion/WebViewController.h"

namespace fp {

BackKeyHandler* BackKeyHandler::instance = nullptr;
// Starts at a frame number the run will not reach, so tookThisFrame is false until a press has
// been taken.
std::uint64_t BackKeyHandler::tookFrame_ = UINT64_MAX;

void BackKeyHandler::describe(ComponentType<BackKeyHandler>&) {}

void BackKeyHandler::onCreate() {
  duplicate_ = !keepFirstForTheRun(*this, instance);
  if (duplicate_) return;
}

void BackKeyHandler::onDestroy() {
  if (instance == this) instance = nullptr;
}

// A duplicate does not subscribe, so that one press is not handled twice.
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

namespace {

// Where an object comes in drawing order: its canvas' sorting order, then the sibling indices
// from its top-level object down (top-level objects in the engine's order).
std::vector<long long> drawingKey(const GameObject& o, const Engine& engine) {
  std::vector<long long> key;
  const GameObject* at = &o;
  for (; at->parent(); at = at->parent()) {
    const GameObject* parent = at->parent();
    for (size_t i = 0; i < parent->childCount(); ++i)
      if (parent->child(i) == at) key.push_back(static_cast<long long>(i));
  }
  const std::vector<GameObject*> roots = engine.roots();
  key.push_back(std::find(roots.begin(), roots.end(), at) - roots.begin());
  const Canvas* canvas = o.getComponentInParent<Canvas>();
  // An object without a canvas ranks below those on one.
  key.push_back(canvas ? canvas->sortingOrder : INT32_MIN);
  std::reverse(key.begin(), key.end());
  return key;
}

}  // namespace

Page* BackKeyHandler::topPage() {
  Engine* engine = Engine::current();
  if (!engine) return nullptr;
  Page* top = nullptr;
  std::vector<long long> topKey;
  for (Page* p : engine->findAll<Page>()) {
    std::vector<long long> key = drawingKey(p->gameObject(), *engine);
    // On equal keys the page found first stays on top.
    if (!top || key > topKey) {
      top = p;
      topKey = std::move(key);
    }
  }
  return top;
}

bool BackKeyHandler::HandleBack() {
  if (WebViewController* web = WebViewController::instance; web && (web->showWebView || web->showExitView)) {
    web->BackPressedAction();
    return true;
  }
  // A showing advert swallows the press: nothing is closed, but the pages beneath do not react
  // either.
  if (DesktopAds* ads = DesktopAds::find(); ads && ads->advert().showing()) return true;
  Page* top = topPage();
  // The back calls run only on a page without a back button; where both are set, the button is
  // clicked instead.
  if (top && !top->backButton && top->onBack.count() > 0) {
    log::debug("back key: the back calls of page '{}'", top->gameObject().path());
    top->onBack.invoke();
    return true;
  }
  if (!top || !top->backButton) {
    log::debug("back key: left to the scene (top page: {})", top ? top->gameObject().path() : std::string("none"));
    // Returning false leaves tookFrame_ alone, so the scene can still act on this press.
    return false;
  }
  log::debug("back key: '{}' of page '{}'", top->backButton->gameObject().name(), top->gameObject().path());
  top->backButton->Click();
  return true;
}

}  // namespace fp
