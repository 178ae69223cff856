#pragma once
// The names an enum's values carry in scene files. Register each enum used as a field once,
// usually in the describe() of the component that declares it:
//
//   fp::registerEnum<PinType>({{"openType", PinType::openType}, {"pullType", PinType::pullType}});

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace fp {

template <class E> struct EnumNames {
  static inline std::vector<std::pair<std::string, E>> entries;

  static const E* value(std::string_view name) {
    for (auto& [n, v] : entries)
      if (n == name) return &v;
    return nullptr;
  }
  // "openType, pullType" for messages.
  static std::string list() {
    std::string out;
    for (auto& [n, v] : entries) out += (out.empty() ? "" : ", ") + n;
    return out;
  }
};

// Replaces the name table of E (registering twice is harmless).
template <class E> void registerEnum(std::initializer_list<std::pair<std::string_view, E>> names) {
  auto& entries = EnumNames<E>::entries;
  entries.clear();
  for (auto& [n, v] : names) entries.emplace_back(std::string(n), v);
}

}  // namespace fp
