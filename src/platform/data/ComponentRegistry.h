#pragma once
// Every component type that scene files can name, with its fields and operations. Each library
// registers its types once at start-up in one function (registerCoreComponents below,
// registerPhysicsComponents, ...) calling add<T>("TypeName"); a type with a static
// `describe(ComponentType<T>&)` lists its fields there. The scene loader reads through
// ComponentRegistry::global() unless given another registry (tests).

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/data/BoundCall.h"
#include "platform/data/ComponentType.h"
#include "platform/data/EnumNames.h"
#include "platform/data/MethodBinding.h"

namespace fp {

class Scene;
struct LoadProblem;

class ComponentRegistry {
 public:
  ComponentRegistry() = default;
  ComponentRegistry(const ComponentRegistry&) = delete;
  ComponentRegistry& operator=(const ComponentRegistry&) = delete;

  static ComponentRegistry& global();

  // Registers T under `name` and calls T::describe once. Adding the same type again returns the
  // first registration; a name already taken by another type is a programming error.
  template <class T> ComponentType<T>& add(std::string name) {
    if (auto it = byType_.find(typeid(T)); it != byType_.end())
      return static_cast<ComponentType<T>&>(*it->second);
    auto owned = std::make_unique<ComponentType<T>>(std::move(name));
    ComponentType<T>& type = *owned;
    insert(std::move(owned));
    if constexpr (requires(ComponentType<T>& t) { T::describe(t); }) T::describe(type);
    return type;
  }

  const ComponentTypeBase* find(std::string_view name) const;
  const ComponentTypeBase* find(std::type_index type) const;
  template <class T> const ComponentTypeBase* find() const { return find(std::type_index(typeid(T))); }
  // The registration of a component's own (most derived) type.
  const ComponentTypeBase* typeOf(const Component& component) const;
  // A new component of the named type; nullptr when the name is unknown.
  std::unique_ptr<Component> create(std::string_view name) const;
  std::vector<std::string> names() const;

  // Runs the operation `method` of the component's type with `arg`. False, with a log line, when
  // the type has no such operation or `arg` is not of the kind it takes.
  bool invoke(Component& component, std::string_view method, const MethodArg& arg = {}) const;

  // A rule the scene checker applies to every file that loaded, beyond what loading checks
  // (`file` is relative to the assets folder); each finding is one problem. A library adds its
  // rules where it registers its types; a rule added twice under one name counts once.
  using SceneRule = std::function<void(const Scene& scene, const std::string& file, std::vector<LoadProblem>& problems)>;
  void addSceneRule(std::string name, SceneRule rule);
  void checkScene(const Scene& scene, const std::string& file, std::vector<LoadProblem>& problems) const;

 private:
  void insert(std::unique_ptr<ComponentTypeBase> type);

  std::vector<std::unique_ptr<ComponentTypeBase>> types_;
  std::map<std::string, ComponentTypeBase*, std::less<>> byName_;
  std::map<std::type_index, ComponentTypeBase*> byType_;
  std::map<std::string, SceneRule, std::less<>> sceneRules_;
};

// Camera and the other components of the engine core.
void registerCoreComponents(ComponentRegistry& registry);

}  // namespace fp
