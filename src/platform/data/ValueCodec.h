#pragma once
// How a value of a scene file becomes a field of a component. Supported out of the box: bool,
// every integer and floating type, std::string, enums with registered names (EnumNames.h),
// glm::vec2/vec3/vec4 ([x, y, ...]), glm::quat (Euler degrees [x, y, z], Z then X then Y),
// fp::Color ([r, g, b(, a)] in 0..1 or "#rrggbb(aa)"), std::vector, std::array, std::optional
// (null = empty), and references: GameObject*, Handle<GameObject>, T* and Handle<T> for a
// component type T (see LoadContext.h for the syntax), fp::BoundCall (BoundCall.h).
//
// Another type becomes settable by specialising the template beside that type:
//
//   template <> struct fp::ValueCodec<Sprite*> {
//     static constexpr bool kHasRefs = false;
//     static bool read(const fp::Json& value, Sprite*& out, fp::LoadContext& ctx);
//   };
//
// read() returns false after ctx.fail("what is wrong").

#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/data/EnumNames.h"
#include "platform/data/Json.h"
#include "platform/data/LoadContext.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace fp {

class GameObject;

namespace detail {
template <class> inline constexpr bool kNoCodec = false;
// "a string", "an array of 2", ... for messages.
std::string describeJson(const Json& value);
bool readSigned(const Json& value, long long min, long long max, long long& out, LoadContext& ctx);
bool readUnsigned(const Json& value, unsigned long long max, unsigned long long& out, LoadContext& ctx);
// Numbers for float and double fields lie within +-kMaxFileNumber: a million units is far beyond
// any level, and products of a few such values stay finite in floats (1e38 would not).
inline constexpr double kMaxFileNumber = 1e6;
bool readDouble(const Json& value, double& out, LoadContext& ctx);
bool readBool(const Json& value, bool& out, LoadContext& ctx);
bool readString(const Json& value, std::string& out, LoadContext& ctx);
bool readEnumName(const Json& value, std::string& name, const std::string& names, LoadContext& ctx);
bool readFloats(const Json& value, float* out, size_t count, LoadContext& ctx);
// The registered name of a component type, for messages.
std::string componentTypeName(const LoadContext& ctx, std::type_index type);
bool readHexColor(const std::string& text, Color& out);
}  // namespace detail

template <class T> struct ValueCodec {
  static constexpr bool kHasRefs = false;

  static bool read(const Json& value, T& out, LoadContext& ctx) {
    if constexpr (std::is_same_v<T, bool>) {
      return detail::readBool(value, out, ctx);
    } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) {
      long long v = 0;
      if (!detail::readSigned(value, std::numeric_limits<T>::min(), std::numeric_limits<T>::max(), v, ctx))
        return false;
      out = static_cast<T>(v);
      return true;
    } else if constexpr (std::is_integral_v<T>) {
      unsigned long long v = 0;
      if (!detail::readUnsigned(value, std::numeric_limits<T>::max(), v, ctx)) return false;
      out = static_cast<T>(v);
      return true;
    } else if constexpr (std::is_floating_point_v<T>) {
      double v = 0;
      if (!detail::readDouble(value, v, ctx)) return false;
      out = static_cast<T>(v);
      return true;
    } else if constexpr (std::is_enum_v<T>) {
      std::string name;
      if (!detail::readEnumName(value, name, EnumNames<T>::list(), ctx)) return false;
      const T* v = EnumNames<T>::value(name);
      if (!v) {
        ctx.fail(EnumNames<T>::entries.empty()
                     ? "'" + name + "': this enum has no names registered"
                     : "'" + name + "' is not one of " + EnumNames<T>::list());
        return false;
      }
      out = *v;
      return true;
    } else if constexpr (std::is_same_v<T, std::string>) {
      return detail::readString(value, out, ctx);
    } else {
      static_assert(detail::kNoCodec<T>, "no scene-file reader for this field type: specialise fp::ValueCodec");
      return false;
    }
  }
};

template <> struct ValueCodec<glm::vec2> {
  static constexpr bool kHasRefs = false;
  static bool read(const Json& value, glm::vec2& out, LoadContext& ctx);
};
template <> struct ValueCodec<glm::vec3> {
  static constexpr bool kHasRefs = false;
  static bool read(const Json& value, glm::vec3& out, LoadContext& ctx);
};
template <> struct ValueCodec<glm::vec4> {
  static constexpr bool kHasRefs = false;
  static bool read(const Json& value, glm::vec4& out, LoadContext& ctx);
};
template <> struct ValueCodec<glm::quat> {
  static constexpr bool kHasRefs = false;
  static bool read(const Json& value, glm::quat& out, LoadContext& ctx);
};
template <> struct ValueCodec<Color> {
  static constexpr bool kHasRefs = false;
  static bool read(const Json& value, Color& out, LoadContext& ctx);
};

template <class T> struct ValueCodec<std::vector<T>> {
  static constexpr bool kHasRefs = ValueCodec<T>::kHasRefs;
  static bool read(const Json& value, std::vector<T>& out, LoadContext& ctx) {
    if (!value.is_array()) {
      ctx.fail("expected a list, got " + detail::describeJson(value));
      return false;
    }
    std::vector<T> items(value.size());
    bool ok = true;
    for (size_t i = 0; i < value.size(); ++i) {
      FieldIndexScope at(ctx, i);
      if constexpr (std::is_same_v<T, bool>) {
        bool b = false;
        ok = ValueCodec<bool>::read(value[i], b, ctx) && ok;
        items[i] = b;
      } else {
        ok = ValueCodec<T>::read(value[i], items[i], ctx) && ok;
      }
    }
    if (ok) out = std::move(items);
    return ok;
  }
};

template <class T, size_t N> struct ValueCodec<std::array<T, N>> {
  static constexpr bool kHasRefs = ValueCodec<T>::kHasRefs;
  static bool read(const Json& value, std::array<T, N>& out, LoadContext& ctx) {
    if (!value.is_array() || value.size() != N) {
      ctx.fail("expected a list of " + std::to_string(N) + ", got " + detail::describeJson(value));
      return false;
    }
    bool ok = true;
    for (size_t i = 0; i < N; ++i) {
      FieldIndexScope at(ctx, i);
      ok = ValueCodec<T>::read(value[i], out[i], ctx) && ok;
    }
    return ok;
  }
};

template <class T> struct ValueCodec<std::optional<T>> {
  static constexpr bool kHasRefs = ValueCodec<T>::kHasRefs;
  static bool read(const Json& value, std::optional<T>& out, LoadContext& ctx) {
    if (value.is_null()) {
      out.reset();
      return true;
    }
    T v{};
    if (!ValueCodec<T>::read(value, v, ctx)) return false;
    out = std::move(v);
    return true;
  }
};

// References. Objects by path; components as the first one of the field's type on that object.
template <class T> struct ValueCodec<T*> {
  static_assert(std::is_same_v<T, GameObject> || std::is_base_of_v<Component, T>,
                "pointer fields must point to a GameObject or a component");
  static constexpr bool kHasRefs = true;
  static bool read(const Json& value, T*& out, LoadContext& ctx) {
    if constexpr (std::is_same_v<T, GameObject>) {
      return ctx.findObject(value, out);
    } else {
      Component* c = nullptr;
      if (!ctx.findComponent(value, typeName(ctx), [](const Component& x) { return dynamic_cast<const T*>(&x) != nullptr; }, c))
        return false;
      out = c ? dynamic_cast<T*>(c) : nullptr;
      return true;
    }
  }
  static std::string typeName(LoadContext& ctx) {
    if constexpr (std::is_same_v<T, GameObject>)
      return "GameObject";
    else
      return detail::componentTypeName(ctx, typeid(T));
  }
};

template <class T> struct ValueCodec<Handle<T>> {
  static constexpr bool kHasRefs = true;
  static bool read(const Json& value, Handle<T>& out, LoadContext& ctx) {
    T* p = nullptr;
    if (!ValueCodec<T*>::read(value, p, ctx)) return false;
    out = Handle<T>(p);
    return true;
  }
};

}  // namespace fp
