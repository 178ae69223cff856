#pragma once
// A scene: a named set of top-level objects with the build index it was loaded under.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/GameObject.h"

namespace fp {

class Engine;

class Scene {
 public:
  explicit Scene(std::string name = "Untitled", int buildIndex = -1);
  ~Scene();

  const std::string& name() const { return name_; }
  int buildIndex() const { return buildIndex_; }

  GameObject& createRoot(std::string name);
  GameObject& adoptRoot(std::unique_ptr<GameObject> root);
  size_t rootCount() const { return roots_.size(); }
  GameObject* root(size_t i) const { return roots_[i].get(); }
  // An object by path from a root, "Canvas/Menu/Play"; hidden objects only when asked.
  GameObject* find(std::string_view path, bool includeHidden = true) const;

  Engine* engine() const { return engine_; }

 private:
  friend class Engine;
  friend class GameObject;
  std::unique_ptr<GameObject> takeRoot(GameObject* root);

  std::string name_;
  int buildIndex_;
  Engine* engine_ = nullptr;
  std::vector<std::unique_ptr<GameObject>> roots_;
};

}  // namespace fp
