/*
 * Words the argument kinds and derives an argument's kind from its variant index.
 */
#include "platform/data/MethodBinding.h"

namespace fp {

std::string_view methodArgKindName(MethodArgKind kind) {
  switch (kind) {
    case MethodArgKind::None: return "no argument";
    case MethodArgKind::Int: return "an int";
    case MethodArgKind::Float: return "a float";
    case MethodArgKind::Bool: return "a bool";
    case MethodArgKind::String: return "a string";
  }
  return "?";
}

MethodArgKind methodArgKindOf(const MethodArg& arg) {
  // Relies on MethodArgKind and MethodArg listing their kinds in the same order: a float has index
  // 2, which is Float.
  return static_cast<MethodArgKind>(arg.index());
}

}  // namespace fp
