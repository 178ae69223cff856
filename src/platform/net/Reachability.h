#pragma once
// Whether the device has a network. On the desktop: a network interface that is up and running
// with an address, other than loopback. --offline makes the game see none; --online makes it
// see one whatever the interfaces say (a machine that only serves itself, tests).

#include <optional>

namespace fp::net {

class Reachability {
 public:
  static bool reachable();
  // Nothing: ask the interfaces again.
  static void force(std::optional<bool> reachable);
  static std::optional<bool> forced();
};

}  // namespace fp::net
