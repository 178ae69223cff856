/*
 * Answers whether there is a network: a forced value wins, and the platform's link check is asked
 * only while none is set.
 */
#include "platform/net/Reachability.h"

#include <atomic>

#include "platform/net/detail/Link.h"

namespace fp::net {
namespace {

std::atomic<int> g_forced{-1};  // -1 not forced, 0 offline, 1 online

}  // namespace

bool Reachability::reachable() {
  // Loaded once, so the test and the answer use the same value.
  const int f = g_forced.load();
  return f >= 0 ? f == 1 : detail::linkUp();
}

void Reachability::force(std::optional<bool> reachable) { g_forced = reachable ? (*reachable ? 1 : 0) : -1; }

std::optional<bool> Reachability::forced() {
  const int f = g_forced.load();
  if (f < 0) return std::nullopt;
  return f == 1;
}

}  // namespace fp::net
