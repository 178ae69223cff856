#include "platform/net/Address.h"

#include <algorithm>
#include <cctype>
#include <memory>

#include "platform/log/Log.h"
#include "platform/net/detail/UrlParts.h"
#include "platform/os/Browser.h"

namespace fp::net {
namespace {

struct Parts {
  std::string scheme, host;
  std::string error;
};

Parts parse(std::string_view url) {
  Parts p;
  if (!detail::splitUrl(std::string(url), p.scheme, p.host)) {
    p.error = "not an address";
    return p;
  }
  std::transform(p.scheme.begin(), p.scheme.end(), p.scheme.begin(), [](unsigned char c) { return std::tolower(c); });
  std::transform(p.host.begin(), p.host.end(), p.host.begin(), [](unsigned char c) { return std::tolower(c); });
  return p;
}

bool isLoopbackHost(const std::string& host) {
  if (host == "localhost" || host == "[::1]") return true;
  // 127.0.0.0/8 as a dotted quad of digits only.
  if (host.rfind("127.", 0) != 0) return false;
  int dots = 0;
  for (char c : host) {
    if (c == '.') ++dots;
    else if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  }
  return dots == 3;
}

bool hasControlOrSpace(std::string_view s) {
  return std::any_of(s.begin(), s.end(), [](unsigned char c) { return c <= ' ' || c == 0x7f; });
}

}  // namespace

std::string fetchRefusal(std::string_view url) {
  if (url.empty()) return "empty address";
  if (hasControlOrSpace(url)) return "address with spaces or control characters";
  const Parts p = parse(url);
  if (!p.error.empty()) return p.error;
  if (p.host.empty()) return "address without a host";
  if (p.scheme == "https") return {};
  if (p.scheme == "http") return isLoopbackHost(p.host) ? std::string{} : "plain http to a host that is not loopback";
  return "scheme '" + p.scheme + "' is not fetched";
}

bool isPackageName(std::string_view name) {
  int segments = 0;
  size_t start = 0;
  while (start <= name.size()) {
    const size_t dot = std::min(name.find('.', start), name.size());
    const std::string_view seg = name.substr(start, dot - start);
    if (seg.empty()) return false;
    for (unsigned char c : seg)
      if (!(c < 0x80 && (std::isalnum(c) || c == '_'))) return false;
    ++segments;
    start = dot + 1;
  }
  return segments >= 2;
}

std::string storeAddress(std::string_view package) { return std::string(kStorePrefix) + std::string(package); }

std::string openRefusal(std::string_view address) {
  if (address.empty()) return "empty address";
  if (hasControlOrSpace(address)) return "address with spaces or control characters";
  if (address.substr(0, kStorePrefix.size()) == kStorePrefix) {
    return isPackageName(address.substr(kStorePrefix.size())) ? std::string{} : "store address without a valid package name";
  }
  const Parts p = parse(address);
  if (!p.error.empty()) return p.error;
  if (p.scheme != "https") return "scheme '" + p.scheme + "' is not opened";
  if (p.host.empty()) return "address without a host";
  return {};
}

bool openAddress(std::string_view address, std::string_view what) {
  if (std::string why = openRefusal(address); !why.empty()) {
    log::warn("refused to open {} '{}': {}", what, address, why);
    return false;
  }
  if (address.substr(0, kStorePrefix.size()) == kStorePrefix)
    return Browser::OpenURL(std::string(kStoreWebPage) + std::string(address.substr(kStorePrefix.size())));
  return Browser::OpenURL(address);
}

}  // namespace fp::net
