/*
 * Keeps a component type's fields and operations under unique names and finds them again by exact,
 * linear search. A refused registration is logged and dropped, so the first one under a name stays
 * in force. Entries are only appended to the deques, which is what keeps the addresses handed out
 * by the lookups valid.
 */
#include "platform/data/ComponentType.h"

#include <algorithm>

#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"

namespace fp {

Component* ComponentTypeBase::findOn(const GameObject& object) const {
  for (auto& c : object.components())
    if (isInstance(*c)) return c.get();
  return nullptr;
}

const FieldBinding* ComponentTypeBase::findField(std::string_view name) const {
  for (auto& f : fields_)
    if (f.name == name) return &f;
  return nullptr;
}

const MethodBinding* ComponentTypeBase::findMethod(std::string_view name) const {
  for (auto& m : methods_)
    if (m.name == name) return &m;
  return nullptr;
}

void ComponentTypeBase::addField(FieldBinding field) {
  if (field.name == "type" || field.name == "enabled") {
    log::error("component '{}': '{}' is a reserved word in scene files; the field stays unset", name_,
               field.name);
    return;
  }
  if (findField(field.name)) {
    log::error("component '{}': field '{}' is registered twice", name_, field.name);
    return;
  }
  fields_.push_back(std::move(field));
}

void ComponentTypeBase::refuseNegativeInLastField() {
  if (fields_.empty()) return;
  FieldBinding& f = fields_.back();
  // Wraps the reader already stored, so the check runs before anything is written and a refused
  // field keeps its value. For [2, -1] the element test finds -1 and the whole list is refused;
  // values that are not numbers pass on to the inner reader.
  f.read = [read = std::move(f.read)](Component& c, const Json& value, LoadContext& ctx) {
    const auto negative = [](const Json& v) { return v.is_number() && v.get<double>() < 0; };
    bool refused = negative(value);
    if (value.is_array()) refused = std::any_of(value.begin(), value.end(), negative);
    if (refused) {
      ctx.fail("must not be negative, got " + value.dump());
      return false;
    }
    return read(c, value, ctx);
  };
}

void ComponentTypeBase::addMethod(MethodBinding method) {
  if (findMethod(method.name)) {
    log::error("component '{}': operation '{}' is registered twice", name_, method.name);
    return;
  }
  methods_.push_back(std::move(method));
}

}  // namespace fp
