/*
 * Turns the JSON values of a scene file into bools, numbers, strings, vectors, rotations and
 * colours. The templates in the header choose a reader by field type, and the detail functions
 * check the JSON type and range before they return true. A refusal goes to ctx.fail with the
 * offending value and then returns false; readHexColor alone stays silent and leaves the message
 * to its caller. Lists of floats pass entry by entry through readDouble, so vectors, angles and
 * colour lists obey the same number limit as single fields.
 */
#include "platform/data/ValueCodec.h"

#include <cmath>

#include "platform/data/ComponentRegistry.h"
#include "platform/scene/Transform.h"

namespace fp {
namespace detail {

std::string describeJson(const Json& value) {
  switch (value.type()) {
    case Json::value_t::null: return "null";
    case Json::value_t::boolean: return std::string("a bool (") + (value.get<bool>() ? "true" : "false") + ")";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
    case Json::value_t::number_float: return "a number (" + value.dump() + ")";
    case Json::value_t::string: return "a string (" + value.dump() + ")";
    case Json::value_t::array: return "a list of " + std::to_string(value.size());
    case Json::value_t::object: return "an object";
    default: return "an unreadable value";
  }
}

// Callers may use out only when this returns true: it is filled before the final range check.
bool readSigned(const Json& value, long long min, long long max, long long& out, LoadContext& ctx) {
  // Values above the long long range are stored as unsigned and would turn negative in get<long
  // long>(), so the upper bound is tested on the unsigned value first. With max 127, 300 already
  // fails here.
  if (value.is_number_unsigned() && value.get<unsigned long long>() > static_cast<unsigned long long>(max)) {
    ctx.fail(value.dump() + " is out of range (" + std::to_string(min) + " to " + std::to_string(max) + ")");
    return false;
  }
  // True for signed and unsigned storage alike. Whole floats are accepted too, so 3.0 and 1e3 read
  // as 3 and 1000 while 2.5 is refused. The 9e18 bound stays below 2^63 (about 9.22e18), which
  // keeps the cast defined and also stops infinity, whose floor equals itself.
  if (value.is_number_integer()) {
    out = value.get<long long>();
  } else if (value.is_number_float() && std::floor(value.get<double>()) == value.get<double>() &&
             std::abs(value.get<double>()) < 9e18) {
    out = static_cast<long long>(value.get<double>());
  } else {
    ctx.fail("expected a whole number, got " + describeJson(value));
    return false;
  }
  if (out < min || out > max) {
    ctx.fail(value.dump() + " is out of range (" + std::to_string(min) + " to " + std::to_string(max) + ")");
    return false;
  }
  return true;
}

// Unsigned storage is read directly because values up to 2^64-1 do not fit the long long of
// readSigned. What remains, such as whole floats or wrong types, goes through readSigned with a
// minimum of 0.
bool readUnsigned(const Json& value, unsigned long long max, unsigned long long& out, LoadContext& ctx) {
  if (value.is_number_unsigned()) {
    out = value.get<unsigned long long>();
  } else if (value.is_number_integer() && value.get<long long>() < 0) {
    // Caught here so that the message names the field's own range: -3 for an 8-bit field reports 0
    // to 255, not the long long maximum.
    ctx.fail(value.dump() + " is out of range (0 to " + std::to_string(max) + ")");
    return false;
  } else {
    long long s = 0;
    if (!readSigned(value, 0, std::numeric_limits<long long>::max(), s, ctx)) return false;
    out = static_cast<unsigned long long>(s);
  }
  // Applies to both paths: 300.0 passes readSigned, then fails here when max is 255.
  if (out > max) {
    ctx.fail(value.dump() + " is out of range (0 to " + std::to_string(max) + ")");
    return false;
  }
  return true;
}

bool readDouble(const Json& value, double& out, LoadContext& ctx) {
  if (!value.is_number()) {
    ctx.fail("expected a number, got " + describeJson(value));
    return false;
  }
  const double v = value.get<double>();
  // NaN compares false with everything, so the magnitude test alone would let it through. The
  // limits themselves, -1e6 and 1e6, are accepted.
  if (!std::isfinite(v) || std::abs(v) > kMaxFileNumber) {
    ctx.fail(value.dump() + " is out of range (-1e6 to 1e6)");
    return false;
  }
  out = v;
  return true;
}

bool readBool(const Json& value, bool& out, LoadContext& ctx) {
  if (!value.is_boolean()) {
    ctx.fail("expected true or false, got " + describeJson(value));
    return false;
  }
  out = value.get<bool>();
  return true;
}

bool readString(const Json& value, std::string& out, LoadContext& ctx) {
  if (!value.is_string()) {
    ctx.fail("expected a string, got " + describeJson(value));
    return false;
  }
  out = value.get<std::string>();
  return true;
}

// Only fetches the text; ValueCodec looks the name up and reports an unknown one. The names
// argument serves the message alone.
bool readEnumName(const Json& value, std::string& name, const std::string& names, LoadContext& ctx) {
  if (!value.is_string()) {
    ctx.fail("expected one of " + (names.empty() ? std::string("the enum's names") : names) + ", got " +
             describeJson(value));
    return false;
  }
  name = value.get<std::string>();
  return true;
}

// Writes count consecutive floats from out on. The glm readers pass the address of x and rely on
// the other members following it in memory.
bool readFloats(const Json& value, float* out, size_t count, LoadContext& ctx) {
  if (!value.is_array() || value.size() != count) {
    ctx.fail("expected a list of " + std::to_string(count) + " numbers, got " + describeJson(value));
    return false;
  }
  for (size_t i = 0; i < count; ++i) {
    // Tested ahead of readDouble so that the message describes the whole list expected. It spells
    // out the index itself because the FieldIndexScope for this entry is not open yet.
    if (!value[i].is_number()) {
      ctx.fail("expected a list of " + std::to_string(count) + " numbers, entry " + std::to_string(i) + " is " +
               describeJson(value[i]));
      return false;
    }
    double v = 0;
    FieldIndexScope at(ctx, i);
    if (!readDouble(value[i], v, ctx)) return false;
    out[i] = static_cast<float>(v);
  }
  return true;
}

// A type that is not in the registry still gets a readable phrase, so building a message cannot
// fail on a null entry.
std::string componentTypeName(const LoadContext& ctx, std::type_index type) {
  const ComponentTypeBase* t = ctx.registry().find(type);
  return t ? t->name() : std::string("component of the field's type");
}

namespace {
int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
}  // namespace

// Reads two digits per channel. "#ff8000" has 7 characters, so i runs from 0 to 2 and gives
// 255/255, 128/255 and 0/255, about (1, 0.502, 0), while alpha keeps its preset 1. With 9
// characters a fourth round reads alpha. A bad digit returns before out is touched.
bool readHexColor(const std::string& s, Color& out) {
  if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return false;
  float parts[4] = {1, 1, 1, 1};
  for (size_t i = 0; i * 2 + 1 < s.size(); ++i) {
    const int hi = hexDigit(s[1 + i * 2]), lo = hexDigit(s[2 + i * 2]);
    if (hi < 0 || lo < 0) return false;
    parts[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
  }
  out = {parts[0], parts[1], parts[2], parts[3]};
  return true;
}

}  // namespace detail

bool ValueCodec<glm::vec2>::read(const Json& value, glm::vec2& out, LoadContext& ctx) {
  return detail::readFloats(value, &out.x, 2, ctx);
}

bool ValueCodec<glm::vec3>::read(const Json& value, glm::vec3& out, LoadContext& ctx) {
  // A 2D game writes most points as [x, y]; z is then 0.
  if (value.is_array() && value.size() == 2) {
    // readFloats writes just x and y here, so a z left from an earlier value has to be cleared.
    out.z = 0;
    return detail::readFloats(value, &out.x, 2, ctx);
  }
  return detail::readFloats(value, &out.x, 3, ctx);
}

bool ValueCodec<glm::vec4>::read(const Json& value, glm::vec4& out, LoadContext& ctx) {
  return detail::readFloats(value, &out.x, 4, ctx);
}

// A single number is a turn about z, the usual case in 2D: 90 means the same as [0, 0, 90]. The
// angles are gathered in a local, so out changes only after a complete read.
bool ValueCodec<glm::quat>::read(const Json& value, glm::quat& out, LoadContext& ctx) {
  glm::vec3 degrees{0.0f};
  if (value.is_number()) {
    double z = 0;
    if (!detail::readDouble(value, z, ctx)) return false;
    degrees.z = static_cast<float>(z);
  } else if (!detail::readFloats(value, &degrees.x, 3, ctx)) {
    return false;
  }
  out = Transform::fromEuler(degrees);
  return true;
}

bool ValueCodec<Color>::read(const Json& value, Color& out, LoadContext& ctx) {
  if (value.is_string()) {
    if (detail::readHexColor(value.get<std::string>(), out)) return true;
    ctx.fail("expected a colour \"#rrggbb\" or \"#rrggbbaa\", got " + detail::describeJson(value));
    return false;
  }
  // Preset to 1 so that a list of three numbers gives an opaque colour.
  float parts[4] = {1, 1, 1, 1};
  if (value.is_array() && value.size() == 3) {
    if (!detail::readFloats(value, parts, 3, ctx)) return false;
  } else if (!value.is_array() || value.size() != 4) {
    ctx.fail("expected a colour [r, g, b, a] or \"#rrggbb\", got " + detail::describeJson(value));
    return false;
  } else if (!detail::readFloats(value, parts, 4, ctx)) {
    return false;
  }
  out = {parts[0], parts[1], parts[2], parts[3]};
  return true;
}

}  // namespace fp
