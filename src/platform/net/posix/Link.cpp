#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

#include "platform/net/detail/Link.h"

namespace fp::net::detail {

// An interface other than loopback that is up and running, with an IPv4 or IPv6 address.
bool linkUp() {
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return false;
  bool up = false;
  for (ifaddrs* a = list; a && !up; a = a->ifa_next) {
    if (!a->ifa_addr || (a->ifa_flags & IFF_LOOPBACK)) continue;
    const int family = a->ifa_addr->sa_family;
    up = (family == AF_INET || family == AF_INET6) && (a->ifa_flags & IFF_UP) && (a->ifa_flags & IFF_RUNNING);
  }
  freeifaddrs(list);
  return up;
}

}  // namespace fp::net::detail
