#pragma once
// One scene setting of a component type: its name in files and how a file value is written into it.

#include <functional>
#include <string>

#include "platform/data/Json.h"

namespace fp {

class Component;
class LoadContext;

// The numbers a field takes where that is narrower than any number a file may hold (a friction,
// a size); shared by the loader's rule for the field and by the code that uses the value.
struct NumberRange {
  double min;
  double max;
  constexpr bool contains(double v) const { return v >= min && v <= max; }
};

struct FieldBinding {
  std::string name;
  // Holds references to objects or components: read only once every object of the load exists.
  bool hasRefs = false;
  // Writes `value` into the field of a component of the registered type. Returns false after
  // reporting the problem to the context; the field may then hold a partial value.
  std::function<bool(Component&, const Json& value, LoadContext&)> read;
};

}  // namespace fp
