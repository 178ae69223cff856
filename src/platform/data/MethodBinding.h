#pragma once
// An operation of a component type that scene files may call by name (a button's click, for
// example). The argument comes from the file; its kind is fixed by the method's signature.

#include <functional>
#include <string>
#include <string_view>
#include <variant>

namespace fp {

class Component;

using MethodArg = std::variant<std::monostate, int, float, bool, std::string>;

enum class MethodArgKind { None, Int, Float, Bool, String };

std::string_view methodArgKindName(MethodArgKind kind);
// The kind of value `arg` holds (None for monostate).
MethodArgKind methodArgKindOf(const MethodArg& arg);

struct MethodBinding {
  std::string name;
  MethodArgKind arg = MethodArgKind::None;
  // Expects a component of the registered type and an argument of kind `arg`.
  std::function<void(Component&, const MethodArg&)> call;
};

}  // namespace fp
