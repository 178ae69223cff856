/*
 * Helpers that show or hide objects and reach the scene manager through the running engine, each
 * with a fallback when its target is absent.
 */
#include "platform/scene/SceneUtil.h"

#include "platform/log/Log.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"

namespace fp {

void setShown(GameObject* o, bool shown) {
  if (o) o->setActive(shown);
}

void hideAll(const std::vector<GameObject*>& list) {
  for (GameObject* o : list) hide(o);
}

// The parents are not consulted: an active object under a hidden parent counts as shown.
bool isShown(const GameObject* o) { return o && o->activeSelf(); }

void loadScene(std::string_view name) {
  if (SceneManager* sm = SceneManager::current()) {
    sm->loadScene(name);
    return;
  }
  log::warn("cannot load scene '{}': the game has no scene manager", name);
}

std::string currentSceneName() {
  if (SceneManager* sm = SceneManager::current()) return sm->activeSceneName();
  // A bare engine still names its scene; without an engine the name is empty.
  Engine* e = Engine::current();
  return e ? e->scene().name() : std::string{};
}

}  // namespace fp
