/*
 * Owns a scene's top-level objects and finds them by path: a root enters through adoptRoot and
 * leaves, ownership included, through takeRoot.
 */
#include "platform/scene/Scene.h"

#include "platform/scene/Engine.h"

namespace fp {

Scene::Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}

Scene::~Scene() = default;

GameObject& Scene::createRoot(std::string name) {
  return adoptRoot(std::make_unique<GameObject>(std::move(name)));
}

GameObject& Scene::adoptRoot(std::unique_ptr<GameObject> root) {
  GameObject& ref = *root;
  ref.scene_ = this;
  roots_.push_back(std::move(root));
  // In a scene that already has an engine the root goes live at once; otherwise it gets the scene
  // with a null engine.
  if (engine_) {
    engine_->bringToLife(ref);
  } else {
    ref.setEngineRecursive(nullptr, this);
  }
  return ref;
}

std::unique_ptr<GameObject> Scene::takeRoot(GameObject* root) {
  for (auto it = roots_.begin(); it != roots_.end(); ++it) {
    if (it->get() == root) {
      std::unique_ptr<GameObject> out = std::move(*it);
      roots_.erase(it);
      return out;
    }
  }
  return nullptr;
}

GameObject* Scene::find(std::string_view path, bool includeHidden) const {
  const size_t slash = path.find('/');
  const std::string_view first = path.substr(0, slash);
  // Roots may share a name, so a miss under one moves on to the next. "Canvas/Menu" looks for
  // "Menu" under each root named "Canvas".
  for (auto& r : roots_) {
    if (r->name() != first || r->destroyed()) continue;
    GameObject* found = slash == std::string_view::npos ? r.get() : r->find(path.substr(slash + 1));
    if (found && (includeHidden || found->activeInHierarchy())) return found;
  }
  return nullptr;
}

}  // namespace fp
