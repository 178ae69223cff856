/*
 * Keeps the fields and operations of one component type and finds them by a linear search on the
 * name. Adding a name that is already present logs an error and drops the newcomer, so the first
 * entry wins. Range limits are not stored beside a field: they are wrapped around its reader, and
 * so run whenever a value is read.
 */
#include "platform/data/ComponentType.h"

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <sstream>

#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"

namespace fp {

// Derived types match too; with several matches, the first in the object's component order is
// returned.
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
  // A deque leaves its elements in place when it grows at the end, so pointers from findField()
  // survive later additions.
  fields_.push_back(std::move(field));
}

namespace {

std::string shortNumber(double v) {
  std::ostringstream out;
  out << std::setprecision(10) << v;
  return out.str();
}

// The first number in `value` (or in its lists, at any depth) outside `range`, leaving out those
// beyond what a file may hold, which the reader refuses by itself.
const Json* firstOutside(const Json& value, NumberRange range) {
  if (value.is_number()) {
    const double v = value.get<double>();
    return std::abs(v) <= detail::kMaxFileNumber && !range.contains(v) ? &value : nullptr;
  }
  if (value.is_array())
    for (const Json& e : value)
      if (const Json* bad = firstOutside(e, range)) return bad;
  return nullptr;
}

}  // namespace

void ComponentTypeBase::limitLastField(NumberRange range) {
  if (fields_.empty()) return;
  FieldBinding& f = fields_.back();
  // The old reader moves into the new one, so a second limit on the same field adds to the first
  // instead of replacing it.
  f.read = [read = std::move(f.read), range](Component& c, const Json& value, LoadContext& ctx) {
    // Checked before the reader runs, so a refused value leaves the component's field untouched.
    if (const Json* bad = firstOutside(value, range)) {
      const bool low = bad->get<double>() < range.min;
      std::string rule;
      if (low)
        rule = range.min == 0 ? "must not be negative" : "must be at least " + shortNumber(range.min);
      else
        rule = "must be at most " + shortNumber(range.max);
      // The message shows the whole value: with a range of 0 to 10, the list [3,12] gives "must be
      // at most 10, got [3,12]".
      ctx.fail(rule + ", got " + value.dump());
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
