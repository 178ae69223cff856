#pragma once
// A scene object: name, tag, layer, active flag, a transform, components, and children it owns.
// Objects belong to their scene (roots) or their parent (children); nothing is freed by hand:
// Engine::destroy queues an object for removal at the end of the frame.

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "platform/scene/Transform.h"

namespace fp {

class Engine;
class Scene;

class GameObject {
 public:
  explicit GameObject(std::string name = "GameObject");
  ~GameObject();
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void setTag(std::string tag) { tag_ = std::move(tag); }
  int layer() const { return layer_; }
  void setLayer(int layer) { layer_ = layer; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  // Shows or hides the object; components below get their activate/deactivate hooks.
  void setActive(bool active);

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  GameObject* parent() const { return parent_; }
  size_t childCount() const { return children_.size(); }
  GameObject* child(size_t i) const { return children_[i].get(); }
  // A descendant by a relative path of names, "Panel/Stars/Star1"; nullptr when absent.
  GameObject* find(std::string_view path) const;
  // "Root/Child/This" from the top of the hierarchy.
  std::string path() const;

  // Creates a child at the origin of this object's space.
  GameObject& createChild(std::string name);
  // Moves this object under `newParent` (nullptr: to the top of its scene). With keepWorld the
  // world position, rotation and scale stay as they were.
  void setParent(GameObject* newParent, bool keepWorld = true);
  // Takes ownership of a detached object as the last child.
  GameObject& adoptChild(std::unique_ptr<GameObject> child);

  template <class T, class... Args>
  T& addComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *c;
    attachComponent(std::move(c));
    return ref;
  }
  void attachComponent(std::unique_ptr<Component> component);

  template <class T> T* getComponent() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) return t;
    return nullptr;
  }
  template <class T> std::vector<T*> getComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) out.push_back(t);
    return out;
  }
  // On this object or the nearest ancestor that has one.
  template <class T> T* getComponentInParent(bool includeHidden = false) const {
    for (const GameObject* o = this; o; o = o->parent_)
      if (includeHidden || o->activeInHierarchy_)
        if (T* t = o->getComponent<T>()) return t;
    return nullptr;
  }
  // On this object and every descendant, depth first; hidden ones only when asked.
  template <class T> std::vector<T*> getComponentsInChildren(bool includeHidden = false) const {
    std::vector<T*> out;
    collectInChildren<T>(out, includeHidden);
    return out;
  }
  template <class T> T* getComponentInChildren(bool includeHidden = false) const {
    auto all = getComponentsInChildren<T>(includeHidden);
    return all.empty() ? nullptr : all.front();
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Survives scene loads (moves to the top level if it was a child).
  void keepAcrossLoads();
  bool keptAcrossLoads() const { return kept_; }
  bool destroyed() const { return destroyed_; }

  Engine* engine() const { return engine_; }
  Scene* scene() const { return scene_; }
  const Lifetime& lifetime() const { return lifetime_; }

 private:
  friend class Engine;
  friend class Scene;

  template <class T> void collectInChildren(std::vector<T*>& out, bool includeHidden) const {
    if (!includeHidden && !activeInHierarchy_) return;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) out.push_back(t);
    for (auto& ch : children_) ch->collectInChildren<T>(out, includeHidden);
  }
  void refreshActive(bool parentActive);
  void setEngineRecursive(Engine* engine, Scene* scene);
  std::unique_ptr<GameObject> detach();

  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  // Detached objects count as active so that adopting them activates what should be active.
  bool activeInHierarchy_ = true;
  bool kept_ = false;
  bool destroyed_ = false;
  Transform transform_{*this};
  GameObject* parent_ = nullptr;
  Engine* engine_ = nullptr;  // set while the object is live in a running scene
  Scene* scene_ = nullptr;
  std::vector<std::unique_ptr<GameObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  Lifetime lifetime_ = std::make_shared<const bool>(true);
};

}  // namespace fp
