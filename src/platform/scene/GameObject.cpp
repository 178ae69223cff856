/*
 * Implements the object tree: ownership moves between parents and scenes as unique_ptr, while
 * active state flows down from parent to child. An object without an engine_ only stores its
 * components and children; once it is live, additions and activation changes are passed on to the
 * engine, which calls the hooks.
 */
#include "platform/scene/GameObject.h"

#include <cassert>

#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"

namespace fp {

GameObject::GameObject(std::string name) : name_(std::move(name)) {}

GameObject::~GameObject() = default;

void GameObject::setActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  refreshActive(parent_ ? parent_->activeInHierarchy_ : true);
}

// Stops where the effective state doesn't change. When a parent is shown, a child whose own flag
// is off stays hidden, and nothing below it is visited.
void GameObject::refreshActive(bool parentActive) {
  const bool now = activeSelf_ && parentActive;
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  if (engine_) {
    // Index loops: a hook may add components or children.
    for (size_t i = 0; i < components_.size(); ++i)
      engine_->activationChanged(*components_[i], now);
  }
  for (size_t i = 0; i < children_.size(); ++i) children_[i]->refreshActive(now);
}

// Takes the first match at each level and doesn't go back to try a sibling of the same name.
// Hidden children match too, and an empty path returns this object.
GameObject* GameObject::find(std::string_view path) const {
  const GameObject* at = this;
  while (!path.empty() && at) {
    const size_t slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    const GameObject* next = nullptr;
    for (auto& c : at->children_)
      if (c->name_ == part && !c->destroyed_) {
        next = c.get();
        break;
      }
    at = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<GameObject*>(at);
}

std::string GameObject::path() const {
  return parent_ ? parent_->path() + "/" + name_ : name_;
}

GameObject& GameObject::createChild(std::string name) {
  return adoptChild(std::make_unique<GameObject>(std::move(name)));
}

GameObject& GameObject::adoptChild(std::unique_ptr<GameObject> child) {
  assert(child && !child->parent_);
  GameObject& ref = *child;
  ref.parent_ = this;
  children_.push_back(std::move(child));
  // Only the scene is set here; bringToLife assigns engine_ while it registers the tree.
  ref.setEngineRecursive(nullptr, scene_);
  if (engine_) engine_->bringToLife(ref);
  return ref;
}

// Hands ownership to the caller, who must store the result or the object is freed. Returns null
// when neither a parent nor a scene holds the object.
std::unique_ptr<GameObject> GameObject::detach() {
  if (parent_) {
    auto& siblings = parent_->children_;
    for (auto it = siblings.begin(); it != siblings.end(); ++it) {
      if (it->get() == this) {
        std::unique_ptr<GameObject> self = std::move(*it);
        siblings.erase(it);
        parent_ = nullptr;
        return self;
      }
    }
  }
  if (scene_) return scene_->takeRoot(this);
  return nullptr;
}

void GameObject::setParent(GameObject* newParent, bool keepWorld) {
  if (newParent == parent_) return;
  for (GameObject* p = newParent; p; p = p->parent_) assert(p != this && "cycle in the hierarchy");
  // Read before detaching, because world values depend on the old parent.
  const glm::vec3 worldPos = transform_.position();
  const glm::quat worldRot = transform_.rotation();
  const glm::vec3 worldScale = transform_.lossyScale();
  Scene* scene = scene_;
  std::unique_ptr<GameObject> self = detach();
  if (!self) return;  // kept objects and detached objects are moved by their owners
  if (newParent) {
    parent_ = newParent;
    newParent->children_.push_back(std::move(self));
    scene_ = newParent->scene_;
  } else if (scene) {
    scene->roots_.push_back(std::move(self));
  }
  if (keepWorld) {
    transform_.setPosition(worldPos);
    transform_.setRotation(worldRot);
    // The new local scale is the old world scale divided by the parent's: 2 under a parent scaled
    // by 4 becomes 0.5. An axis where the parent's scale is zero gets 0, avoiding a division by
    // zero.
    const glm::vec3 ps = newParent ? newParent->transform_.lossyScale() : glm::vec3(1.0f);
    transform_.setLocalScale({ps.x != 0 ? worldScale.x / ps.x : 0, ps.y != 0 ? worldScale.y / ps.y : 0,
                              ps.z != 0 ? worldScale.z / ps.z : 0});
  }
  refreshActive(parent_ ? parent_->activeInHierarchy_ : true);
}

void GameObject::attachComponent(std::unique_ptr<Component> component) {
  // The owner must be set before the engine is told, since componentAttached runs hooks and checks
  // the active state at once.
  component->owner_ = this;
  Component& ref = *component;
  components_.push_back(std::move(component));
  if (engine_) engine_->componentAttached(ref);
}

// On an object that isn't live yet this only sets the flag; installScene later moves flagged roots
// to the kept set.
void GameObject::keepAcrossLoads() {
  if (engine_) engine_->keep(*this);
  kept_ = true;
}

void GameObject::setEngineRecursive(Engine* engine, Scene* scene) {
  engine_ = engine;
  scene_ = scene;
  for (auto& c : children_) c->setEngineRecursive(engine, scene);
}

}  // namespace fp
