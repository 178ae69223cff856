/*
 * Answers from the forced state if one is set, and otherwise scans the interfaces anew on each
 * call.
 */
#include "platform/net/Reachability.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

#include <atomic>

namespace fp::net {
namespace {

std::atomic<int> g_forced{-1};  // -1 not forced, 0 offline, 1 online

bool interfaceUp() {
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return false;
  bool up = false;
  for (ifaddrs* a = list; a && !up; a = a->ifa_next) {
    // An entry may come without an address, so the pointer is tested before its family is read.
    if (!a->ifa_addr || (a->ifa_flags & IFF_LOOPBACK)) continue;
    const int family = a->ifa_addr->sa_family;
    up = (family == AF_INET || family == AF_INET6) && (a->ifa_flags & IFF_UP) && (a->ifa_flags & IFF_RUNNING);
  }
  freeifaddrs(list);
  return up;
}

}  // namespace

bool Reachability::reachable() {
  const int f = g_forced.load();
  return f >= 0 ? f == 1 : interfaceUp();
}

// Folding the optional into one int lets a single atomic hold all three states.
void Reachability::force(std::optional<bool> reachable) { g_forced = reachable ? (*reachable ? 1 : 0) : -1; }

std::optional<bool> Reachability::forced() {
  const int f = g_forced.load();
  if (f < 0) return std::nullopt;
  return f == 1;
}

}  // namespace fp::net
