/*
 * Indexes component types by name and by C++ class, and serves lookup, creation and calls by name
 * from those two maps. types_ owns the registrations, while the maps hold plain pointers to them.
 * Scene rules sit in a map of their own and run in name order, not in the order they were added.
 */
#include "platform/data/ComponentRegistry.h"

#include <cassert>

#include "platform/log/Log.h"

namespace fp {

ComponentRegistry& ComponentRegistry::global() {
  static ComponentRegistry registry;
  return registry;
}

void ComponentRegistry::insert(std::unique_ptr<ComponentTypeBase> type) {
  // Where asserts are compiled out, a taken name keeps its first type; the newcomer is still
  // stored and can be found by class.
  if (byName_.count(type->name())) {
    log::error("component type name '{}' is registered twice for different classes", type->name());
    assert(false && "component type name registered twice");
  } else {
    byName_.emplace(type->name(), type.get());
  }
  // The pointer is taken before the move below empties `type`; the object itself stays in place
  // when types_ grows.
  byType_.emplace(type->type(), type.get());
  types_.push_back(std::move(type));
}

const ComponentTypeBase* ComponentRegistry::find(std::string_view name) const {
  auto it = byName_.find(name);
  return it == byName_.end() ? nullptr : it->second;
}

const ComponentTypeBase* ComponentRegistry::find(std::type_index type) const {
  auto it = byType_.find(type);
  return it == byType_.end() ? nullptr : it->second;
}

const ComponentTypeBase* ComponentRegistry::typeOf(const Component& component) const {
  // typeid looks at the object's dynamic type, so an unregistered class derived from a registered
  // one is not found.
  return find(std::type_index(typeid(component)));
}

std::unique_ptr<Component> ComponentRegistry::create(std::string_view name) const {
  const ComponentTypeBase* t = find(name);
  return t ? t->create() : nullptr;
}

std::vector<std::string> ComponentRegistry::names() const {
  std::vector<std::string> out;
  for (auto& [name, t] : byName_) out.push_back(name);
  return out;
}

bool ComponentRegistry::invoke(Component& component, std::string_view method, const MethodArg& arg) const {
  const ComponentTypeBase* t = typeOf(component);
  const MethodBinding* m = t ? t->findMethod(method) : nullptr;
  if (!m) {
    log::warn("invoke: component type '{}' has no operation '{}'", t ? t->name() : "(unregistered)", method);
    return false;
  }
  // The kinds must be equal, with no conversion, because the bound call reads the argument with
  // std::get, which throws on a mismatch.
  if (methodArgKindOf(arg) != m->arg) {
    log::warn("invoke: '{}.{}' takes {}, not {}", t->name(), method, methodArgKindName(m->arg),
              methodArgKindName(methodArgKindOf(arg)));
    return false;
  }
  m->call(component, arg);
  return true;
}

void ComponentRegistry::addSceneRule(std::string name, SceneRule rule) { sceneRules_.try_emplace(std::move(name), std::move(rule)); }

void ComponentRegistry::checkScene(const Scene& scene, const std::string& file, std::vector<LoadProblem>& problems) const {
  for (const auto& [name, rule] : sceneRules_) rule(scene, file, problems);
}

}  // namespace fp
