/*
 * Wraps calls whose target may be absent, so flow code can make them without checks: a null object
 * is skipped, and a missing scene manager or advert object is only logged.
 */
#include "flow/FlowUtil.h"

#include <random>

#include "platform/log/Log.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneManager.h"
#include "promotion/AdManager.h"
#include "promotion/admanager.h"

namespace fp {
namespace {

// Seeded once, at the first call, and shared by both random functions below, so each draw moves
// the other's sequence on too.
std::mt19937& rng() {
  static std::mt19937 gen{std::random_device{}()};
  return gen;
}

}  // namespace

void setShown(GameObject* o, bool shown) {
  if (o) o->setActive(shown);
}

void hideAll(const std::vector<GameObject*>& list) {
  for (GameObject* o : list) hide(o);
}

bool isShown(const GameObject* o) { return o && o->activeSelf(); }

void loadScene(std::string_view name) {
  if (SceneManager* sm = SceneManager::current()) {
    sm->loadScene(name);
    return;
  }
  log::warn("cannot load scene '{}': the game has no scene manager", name);
}

// Without a scene manager the engine's own scene is asked; without an engine the name is empty.
std::string currentSceneName() {
  if (SceneManager* sm = SceneManager::current()) return sm->activeSceneName();
  Engine* e = Engine::current();
  return e ? e->scene().name() : std::string{};
}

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

float randomRange(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng()); }

// Both ends can come up: randomInt(1, 3) gives 1, 2 or 3. As the standard distribution demands, lo
// must not exceed hiInclusive.
int randomInt(int lo, int hiInclusive) { return std::uniform_int_distribution<int>(lo, hiInclusive)(rng()); }

}  // namespace fp
