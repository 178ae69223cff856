#pragma once
// One scene setting of a component type: its name in files and how a file value is written into it.

#include <functional>
#include <string>

#include "platform/data/Json.h"

namespace fp {

class Component;
class LoadContext;

struct FieldBinding {
  std::string name;
  // Holds references to objects or components: read only once every object of the load exists.
  bool hasRefs = false;
  // Writes `value` into the field of a component of the registered type. Returns false after
  // reporting the problem to the context; the field may then hold a partial value.
  std::function<bool(Component&, const Json& value, LoadContext&)> read;
};

}  // namespace fp
