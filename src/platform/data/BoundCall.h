#pragma once
// A call of a component's operation by name, resolved when the scene loads and run later (a
// button's click listeners hold a list of these). In a scene file:
//
//   {"ref": "Canvas", "component": "UiHandler", "method": "LoadLevel", "arg": 3}
//
// "arg" is absent for an operation without argument. Calling does nothing once the target has
// been destroyed.

#include <string>
#include <string_view>

#include "platform/data/MethodBinding.h"
#include "platform/data/ValueCodec.h"
#include "platform/scene/Handle.h"

namespace fp {

class Component;
class ComponentRegistry;

class BoundCall {
 public:
  BoundCall() = default;
  // Binds in code; an empty call (with a log line) when the component's type has no such
  // operation or `arg` does not fit it.
  static BoundCall bind(Component& target, std::string_view method, MethodArg arg = {});
  static BoundCall bind(const ComponentRegistry& registry, Component& target, std::string_view method,
                        MethodArg arg = {});

  void operator()() const;
  // Bound, and the target still exists.
  bool valid() const { return method_ && target_; }
  Component* target() const { return target_.get(); }
  std::string_view methodName() const;
  const MethodArg& arg() const { return arg_; }

 private:
  friend struct ValueCodec<BoundCall>;
  Handle<Component> target_;
  const MethodBinding* method_ = nullptr;  // owned by the registry
  MethodArg arg_;
};

template <> struct ValueCodec<BoundCall> {
  static constexpr bool kHasRefs = true;
  static bool read(const Json& value, BoundCall& out, LoadContext& ctx);
};

}  // namespace fp
