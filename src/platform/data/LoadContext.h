#pragma once
// What a value reader sees while a scene or prefab file is loaded: where the value sits (for
// messages), the problem list, and reference lookup. References are read only after every object
// of the load exists (see FieldBinding::hasRefs), so a reader of a reference may look it up at once.
//
// Reference syntax in files: {"ref": "Canvas/Menu/Play"} for an object, with "component": "Type"
// to name a component type explicitly. A path is taken from the root of the file it is written
// in: the scene's top level in a scene file, the instance's root object in a prefab file ("." is
// that root, "./Tip" = "Tip"). A leading "/" always starts at the scene's top level.

#include <functional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/data/Json.h"

namespace fp {

class Component;
class ComponentRegistry;
class GameObject;
class Scene;

// One problem of a file, with its place. `text()` is the line the loader logs.
struct LoadProblem {
  std::string file;        // relative to the assets folder
  std::string objectPath;  // empty for problems of the file itself
  std::string from;        // the prefab file the object came from, when it is not `file`
  std::string component;
  std::string field;       // "onClick[1]" for an element of a list
  std::string what;
  std::string text() const;
};

class LoadContext {
 public:
  LoadContext(const ComponentRegistry& registry, std::vector<LoadProblem>& problems)
      : registry_(registry), problems_(problems) {}

  const ComponentRegistry& registry() const { return registry_; }

  // Records a problem of the value being read at the current place; the load fails.
  void fail(std::string what);

  // --- the current place (set by the loader; element readers extend `field`) ----------------
  std::string file;
  // When empty, a message names `object`'s path, then `child` below it (an object not made
  // yet): paths are built only for messages, since rebuilding one per object costs its depth.
  std::string objectPath;
  const GameObject* object = nullptr;
  std::string child;
  std::string from;  // the prefab file an object came from, when not `file`
  std::string component;
  std::string field;

  // Reference lookup: the scene being built and the root that relative paths start from
  // (nullptr: the scene's top level). `standalone` is set when a prefab is checked on its own:
  // paths from the scene's top level cannot be followed then and read as empty.
  Scene* scene = nullptr;
  GameObject* base = nullptr;
  bool standalone = false;

  // Reads a reference to an object; null in the file gives nullptr. False after a problem.
  bool findObject(const Json& spec, GameObject*& out);
  // Reads a reference to a component: the first component of the object that `accepts`
  // (or of the type named by "component"). `wanted` names the field's type in messages.
  bool findComponent(const Json& spec, std::string_view wanted,
                     const std::function<bool(const Component&)>& accepts, Component*& out);

 private:
  bool parseRef(const Json& spec, std::string& path, std::string& type);
  GameObject* lookup(std::string_view path, bool& skipped);

  const ComponentRegistry& registry_;
  std::vector<LoadProblem>& problems_;
};

// Extends ctx.field by "[i]" while it lives.
class FieldIndexScope {
 public:
  FieldIndexScope(LoadContext& ctx, size_t index) : ctx_(ctx), size_(ctx.field.size()) {
    ctx.field += "[" + std::to_string(index) + "]";
  }
  ~FieldIndexScope() { ctx_.field.resize(size_); }
  FieldIndexScope(const FieldIndexScope&) = delete;
  FieldIndexScope& operator=(const FieldIndexScope&) = delete;

 private:
  LoadContext& ctx_;
  size_t size_;
};

}  // namespace fp
