/*
 * Turns a component, an operation name and an argument into a call that can run later. bind() does
 * this from code and ValueCodec::read() from scene JSON; both look the operation up in the
 * registry and check the argument's kind before they fill in the call. operator() can therefore
 * pass the stored argument on without another check.
 */
#include "platform/data/BoundCall.h"

#include <climits>

#include "platform/data/ComponentRegistry.h"
#include "platform/log/Log.h"

namespace fp {

BoundCall BoundCall::bind(Component& target, std::string_view method, MethodArg arg) {
  return bind(ComponentRegistry::global(), target, method, std::move(arg));
}

BoundCall BoundCall::bind(const ComponentRegistry& registry, Component& target, std::string_view method,
                          MethodArg arg) {
  const ComponentTypeBase* t = registry.typeOf(target);
  const MethodBinding* m = t ? t->findMethod(method) : nullptr;
  if (!m) {
    log::warn("bind: component type '{}' has no operation '{}'", t ? t->name() : "(unregistered)", method);
    return {};
  }
  // The kinds must be equal: an int is not converted for an operation that takes a float. Scene
  // JSON is more lenient, see readArg().
  if (methodArgKindOf(arg) != m->arg) {
    log::warn("bind: '{}.{}' takes {}, not {}", t->name(), method, methodArgKindName(m->arg),
              methodArgKindName(methodArgKindOf(arg)));
    return {};
  }
  BoundCall call;
  call.target_ = Handle<Component>(&target);
  call.method_ = m;
  call.arg_ = std::move(arg);
  return call;
}

void BoundCall::operator()() const {
  // Does nothing for an empty call or a target that is gone.
  if (Component* c = target_.get(); c && method_) method_->call(*c, arg_);
}

std::string_view BoundCall::methodName() const { return method_ ? std::string_view(method_->name) : std::string_view(); }

namespace {

// Converts the JSON argument to the kind the operation takes. Null counts as absent, which only an
// operation without argument accepts. For Int, 3 passes but 3.0 does not; for Float both do.
bool readArg(const Json* value, MethodArgKind kind, MethodArg& out, const std::string& method, LoadContext& ctx) {
  const bool absent = !value || value->is_null();
  bool ok = false;
  switch (kind) {
    case MethodArgKind::None:
      ok = absent;
      break;
    case MethodArgKind::Int:
      if (!absent && value->is_number_integer()) {
        long long n = 0;
        // A number outside the range of int ends the read here, before the general message below.
        if (!detail::readSigned(*value, INT_MIN, INT_MAX, n, ctx)) return false;
        ok = true, out = static_cast<int>(n);
      }
      break;
    case MethodArgKind::Float:
      if (!absent && value->is_number()) {
        double v = 0;
        if (!detail::readDouble(*value, v, ctx)) return false;
        ok = true, out = static_cast<float>(v);
      }
      break;
    case MethodArgKind::Bool:
      if (!absent && value->is_boolean()) ok = true, out = value->get<bool>();
      break;
    case MethodArgKind::String:
      if (!absent && value->is_string()) ok = true, out = value->get<std::string>();
      break;
  }
  if (!ok)
    ctx.fail("operation '" + method + "' takes " + std::string(methodArgKindName(kind)) + ", \"arg\" is " +
             (absent ? std::string("absent") : detail::describeJson(*value)));
  return ok;
}

}  // namespace

bool ValueCodec<BoundCall>::read(const Json& value, BoundCall& out, LoadContext& ctx) {
  // Cleared first, so each failure below leaves an empty call and no remains of an older one.
  out = BoundCall();
  // Null is a valid way to write "no call".
  if (value.is_null()) return true;
  if (!value.is_object() || !value.contains("method") || !value.contains("component")) {
    ctx.fail("expected a call {\"ref\": path, \"component\": type, \"method\": name, \"arg\": value}, got " +
             detail::describeJson(value));
    return false;
  }
  // Only the keys that locate the component are copied for findComponent(); any key besides these,
  // "method" and "arg" is an error, which catches misspellings.
  Json target = Json::object();
  for (auto& [key, v] : value.items()) {
    if (key == "ref" || key == "component") {
      target[key] = v;
    } else if (key != "method" && key != "arg") {
      ctx.fail("unknown key '" + key + "' in a call");
      return false;
    }
  }
  const Json& methodName = value["method"];
  if (!methodName.is_string()) {
    ctx.fail("\"method\" must be an operation name, got " + detail::describeJson(methodName));
    return false;
  }
  Component* c = nullptr;
  // The predicate accepts any component, since the operation is checked by name further down.
  if (!ctx.findComponent(target, "component", [](const Component&) { return true; }, c)) return false;
  const ComponentTypeBase* t = ctx.registry().find(value["component"].get<std::string>());
  if (!t) return true;  // unreachable after findComponent; kept for safety
  const std::string name = methodName.get<std::string>();
  const MethodBinding* m = t->findMethod(name);
  if (!m) {
    ctx.fail("component '" + t->name() + "' has no operation '" + name + "'");
    return false;
  }
  MethodArg arg;
  const Json* argValue = value.contains("arg") ? &value["arg"] : nullptr;
  // Checked before the missing-target exit below, so a prefab read on its own still reports a
  // wrong operation or argument.
  if (!readArg(argValue, m->arg, arg, name, ctx)) return false;
  if (!c) return true;  // a prefab checked on its own: the target lies outside it
  out.target_ = Handle<Component>(c);
  out.method_ = m;
  out.arg_ = std::move(arg);
  return true;
}

}  // namespace fp
