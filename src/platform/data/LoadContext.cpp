/*
 * Turns reference values into object and component pointers, and records each failure together
 * with the current place. A reference is first split into path and type name by parseRef, then
 * followed by lookup from the scene or from `base`, and the two find methods report a miss
 * themselves. A null value, or a path that cannot be followed in a standalone check, succeeds with
 * a null result, so a caller must expect nullptr even after true.
 */
#include "platform/data/LoadContext.h"

#include "platform/data/ComponentRegistry.h"
#include "platform/data/ValueCodec.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace fp {

std::string LoadProblem::text() const {
  std::string out = file.empty() ? std::string("(no file)") : file;
  if (!objectPath.empty()) out += ": object '" + objectPath + "'";
  if (!from.empty()) out += " (from " + from + ")";
  if (!component.empty()) out += ", component '" + component + "'";
  if (!field.empty()) out += ", field '" + field + "'";
  return out + ": " + what;
}

void LoadContext::fail(std::string what) {
  // An explicit `objectPath` wins and leaves `child` out. Otherwise an object path of
  // "Canvas/Menu" with `child` "Play" gives "Canvas/Menu/Play", and without an object just "Play".
  std::string path = objectPath;
  if (path.empty() && object) path = object->path();
  if (objectPath.empty() && !child.empty()) path += (path.empty() ? "" : "/") + child;
  problems_.push_back({file, std::move(path), from, component, field, std::move(what)});
}

bool LoadContext::parseRef(const Json& spec, std::string& path, std::string& type) {
  if (!spec.is_object() || !spec.contains("ref")) {
    fail("expected a reference {\"ref\": \"Path/To/Object\"} or null, got " + detail::describeJson(spec));
    return false;
  }
  // Other keys are refused so that a misspelt "component" is reported instead of silently ignored.
  for (auto& [key, v] : spec.items())
    if (key != "ref" && key != "component") {
      fail("unknown key '" + key + "' in a reference (use \"ref\" and \"component\")");
      return false;
    }
  const Json& ref = spec["ref"];
  if (!ref.is_string() || ref.get_ref<const std::string&>().empty()) {
    fail("\"ref\" must be a non-empty path, got " + detail::describeJson(ref));
    return false;
  }
  path = ref.get<std::string>();
  // An empty `type` means that no component type was named; both callers branch on it.
  type.clear();
  if (auto it = spec.find("component"); it != spec.end()) {
    if (!it->is_string()) {
      fail("\"component\" must be a component type name, got " + detail::describeJson(*it));
      return false;
    }
    type = it->get<std::string>();
  }
  return true;
}

GameObject* LoadContext::lookup(std::string_view path, bool& skipped) {
  // `skipped` separates a path that could not be tried, which callers read as empty, from one that
  // was tried and found nothing, which they report.
  skipped = false;
  if (path.starts_with('/')) {
    if (standalone || !scene) {
      skipped = true;
      return nullptr;
    }
    return scene->find(path.substr(1), true);
  }
  if (base) {
    if (path == ".") return base;
    if (path.starts_with("./")) path.remove_prefix(2);
    return base->find(path);
  }
  return scene ? scene->find(path, true) : nullptr;
}

bool LoadContext::findObject(const Json& spec, GameObject*& out) {
  out = nullptr;
  if (spec.is_null()) return true;
  std::string path, type;
  if (!parseRef(spec, path, type)) return false;
  if (!type.empty()) {
    fail("\"component\" has no meaning in a reference to an object");
    return false;
  }
  bool skipped = false;
  out = lookup(path, skipped);
  if (!out && !skipped) {
    fail("no object at '" + path + "'" + (base && !path.starts_with('/') ? " inside this prefab instance" : ""));
    return false;
  }
  return true;
}

bool LoadContext::findComponent(const Json& spec, std::string_view wanted,
                                const std::function<bool(const Component&)>& accepts, Component*& out) {
  out = nullptr;
  if (spec.is_null()) return true;
  std::string path, type;
  if (!parseRef(spec, path, type)) return false;
  bool skipped = false;
  GameObject* object = lookup(path, skipped);
  if (skipped) return true;
  if (!object) {
    fail("no object at '" + path + "'" + (base && !path.starts_with('/') ? " inside this prefab instance" : ""));
    return false;
  }
  if (!type.empty()) {
    const ComponentTypeBase* t = registry_.find(type);
    if (!t) {
      fail("unknown component type '" + type + "'");
      return false;
    }
    // Only the first component of the named type, or of a type derived from it, is considered; it
    // must still suit the field, which `accepts` decides.
    Component* c = t->findOn(*object);
    if (!c) {
      fail("object '" + path + "' has no " + type + " component");
      return false;
    }
    if (!accepts(*c)) {
      fail("component '" + type + "' is not a " + std::string(wanted));
      return false;
    }
    out = c;
    return true;
  }
  // With no type named, the object's component order decides when several would fit.
  for (auto& c : object->components())
    if (accepts(*c)) {
      out = c.get();
      return true;
    }
  fail("object '" + path + "' has no " + std::string(wanted) + " component");
  return false;
}

}  // namespace fp
