/*
 * Checks web addresses before they are fetched or opened, and gives the reason for a refusal in
 * `why`. parseAddress splits an address into scheme, host, port and rest, checks each part and
 * rebuilds the text from them. fetchable and openable add their own scheme rules on top, and
 * openAddress passes only what openable returned to the browser. Callers should use the returned
 * text and not their input, because the rebuilt text is the one compared with the web client's
 * reading.
 */
#include "platform/net/Address.h"

#include <arpa/inet.h>

#include <algorithm>
#include <cctype>
#include <memory>

#include "platform/log/Log.h"
#include "platform/net/detail/UrlParts.h"
#include "platform/os/Browser.h"

namespace fp::net {
namespace {

// The cast matters: std::tolower is undefined for a negative char, which a byte above 0x7f can be.
char lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }
// Written out as ASCII ranges so that the locale has no say in what counts as a letter.
bool isAlpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isHex(char c) { return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// A dotted quad of four numbers 0 to 255, without leading zeros (which some readers take as octal).
bool isDottedQuad(std::string_view host) {
  int parts = 0;
  size_t start = 0;
  // The `<=` gives a trailing dot one more round with an empty part, so "1.2.3." is refused there.
  while (start <= host.size()) {
    const size_t dot = std::min(host.find('.', start), host.size());
    const std::string_view p = host.substr(start, dot - start);
    // The length and digit tests come before std::stoi, which would throw on an empty, non-numeric
    // or very long part. "0" and "255" pass; "01" and "256" do not.
    if (p.empty() || p.size() > 3 || !std::all_of(p.begin(), p.end(), isDigit) || (p.size() > 1 && p[0] == '0') ||
        std::stoi(std::string(p)) > 255)
      return false;
    ++parts;
    start = dot + 1;
  }
  return parts == 4;
}

// Why `host` (lower case, brackets kept) is not a DNS name or an address; empty when it is one.
std::string hostRefusal(const std::string& host) {
  if (host.empty()) return "address without a host";
  if (host.front() == '[') {
    // For "[::1]" this is "::1". A lone "[" gives an empty string here and fails the test for the
    // closing bracket.
    const std::string inner = host.substr(1, host.size() - 2);
    in6_addr a{};
    // A '%' would start a zone id, which names a network interface of one machine; it is refused
    // before inet_pton reads the rest.
    if (host.back() != ']' || inner.find('%') != std::string::npos || inet_pton(AF_INET6, inner.c_str(), &a) != 1)
      return "host '" + host + "' is not an IPv6 address";
    return {};
  }
  // All digits and dots: an IPv4 address, written whole; readers take "127.1" or "2130706433" as one too.
  if (std::all_of(host.begin(), host.end(), [](char c) { return isDigit(c) || c == '.'; }))
    return isDottedQuad(host) ? std::string() : "host '" + host + "' is not a dotted quad";
  if (host.size() > 253) return "host name longer than 253 characters";
  size_t start = 0;
  std::string_view last;
  while (start <= host.size()) {
    const size_t dot = std::min(host.find('.', start), host.size());
    const std::string_view label = std::string_view(host).substr(start, dot - start);
    // The empty-label test comes first because front() and back() need a character. It also
    // refuses "a..b" and a trailing dot.
    if (label.empty() || label.size() > 63 || label.front() == '-' || label.back() == '-' ||
        !std::all_of(label.begin(), label.end(), [](char c) { return isAlpha(c) || isDigit(c) || c == '-'; }))
      return "host '" + host + "' is not a valid name";
    // Empty labels have returned by now, so `last` holds at least one character when its front is
    // read after the loop.
    last = label;
    start = dot + 1;
  }
  // A top-level name is never a number ("0x7f.1" reads as 127.0.0.1 to some).
  if (!isAlpha(last.front())) return "host '" + host + "' is not a valid name";
  return {};
}

// The characters a path, query or fragment may hold as written; anything else is percent-escaped.
bool restCharOk(char c) {
  // '%' is left out on purpose: parseAddress handles it before asking here, as it must check the
  // two digits that follow.
  return isAlpha(c) || isDigit(c) || std::string_view("-._~!$&'()*+,;=:@/?#").find(c) != std::string_view::npos;
}

// The transfer backend's own reading of the rebuilt address must agree with ours, or it is refused.
bool clientAgrees(const ParsedAddress& a) {
  detail::UrlParts parts;
  if (!detail::splitUrl(a.text, parts)) return false;
  // a.host is already lower case, so a difference in case alone must not count as disagreement.
  std::transform(parts.host.begin(), parts.host.end(), parts.host.begin(), lower);
  return parts.host == a.host && parts.port == a.port && !parts.userInfo;
}

bool isLoopbackHost(const std::string& host) {
  // The prefix alone would also match a name such as "127.example.com"; the dotted-quad test rules
  // that out. The IPv6 loopback counts only in its short spelling.
  return host == "localhost" || host == "[::1]" || (host.rfind("127.", 0) == 0 && isDottedQuad(host));
}

}  // namespace

std::optional<ParsedAddress> parseAddress(std::string_view s, std::string& why) {
  if (s.empty()) return why = "empty address", std::nullopt;
  // Bytes above 0x7f pass this test; the checks on scheme, host, port and rest refuse them later.
  if (std::any_of(s.begin(), s.end(), [](unsigned char c) { return c <= ' ' || c == 0x7f; }))
    return why = "address with spaces or control characters", std::nullopt;
  ParsedAddress a;
  const size_t colon = s.find(':');
  if (colon == std::string_view::npos || colon == 0 || !isAlpha(s[0]) ||
      !std::all_of(s.begin(), s.begin() + colon, [](char c) { return isAlpha(c) || isDigit(c) || c == '+' || c == '-' || c == '.'; }))
    return why = "not an address", std::nullopt;
  a.scheme = std::string(s.substr(0, colon));
  std::transform(a.scheme.begin(), a.scheme.end(), a.scheme.begin(), lower);
  if (s.substr(colon + 1, 2) != "//") return why = "address without a host", std::nullopt;
  const size_t hostStart = colon + 3;
  // The authority ends at the first of these characters, or at the end of the text when there is
  // none.
  const size_t hostEnd = std::min(s.find_first_of("/?#", hostStart), s.size());
  std::string authority(s.substr(hostStart, hostEnd - hostStart));
  if (authority.find('@') != std::string::npos) return why = "an address with user info is refused", std::nullopt;
  std::transform(authority.begin(), authority.end(), authority.begin(), lower);
  const size_t bracket = authority.rfind(']');
  const size_t portColon = authority.rfind(':');
  // A colon inside the brackets belongs to the IPv6 address. In "[::1]" the last colon comes
  // before the bracket, so there is no port; in "[::1]:80" it comes after, and the port is "80".
  if (portColon != std::string::npos && (bracket == std::string::npos || portColon > bracket)) {
    a.port = authority.substr(portColon + 1);
    authority.resize(portColon);
    // At most five digits reach std::stoi, so it can neither throw nor overflow.
    if (a.port.empty() || a.port.size() > 5 || !std::all_of(a.port.begin(), a.port.end(), isDigit) ||
        std::stoi(a.port) < 1 || std::stoi(a.port) > 65535)
      return why = "port '" + a.port + "' is not 1 to 65535", std::nullopt;
  }
  a.host = authority;
  if (std::string bad = hostRefusal(a.host); !bad.empty()) return why = bad, std::nullopt;
  a.rest = std::string(s.substr(hostEnd));
  for (size_t i = 0; i < a.rest.size(); ++i) {
    const char c = a.rest[i];
    if (c == '%') {
      // The bounds test comes first, so a rest ending in "%2" is refused without reading past its
      // end. Valid escapes stay encoded in the text.
      if (i + 2 >= a.rest.size() || !isHex(a.rest[i + 1]) || !isHex(a.rest[i + 2]))
        return why = "a '%' not followed by two hex digits", std::nullopt;
      i += 2;
    } else if (!restCharOk(c)) {
      return why = "a character an address may not hold unescaped", std::nullopt;
    }
  }
  a.text = a.scheme + "://" + a.host + (a.port.empty() ? "" : ":" + a.port) + a.rest;
  if (!clientAgrees(a)) return why = "the web client reads the address differently", std::nullopt;
  return a;
}

std::optional<std::string> fetchable(std::string_view url, std::string& why) {
  const auto a = parseAddress(url, why);
  if (!a) return std::nullopt;
  if (a->scheme == "https") return a->text;
  if (a->scheme == "http") {
    // The host was lower-cased by parseAddress, so "LOCALHOST" is recognised too.
    if (isLoopbackHost(a->host)) return a->text;
    return why = "plain http to a host that is not loopback", std::nullopt;
  }
  return why = "scheme '" + a->scheme + "' is not fetched", std::nullopt;
}

// Needs at least two non-empty segments of ASCII letters, digits or underscores: "com.example"
// passes, "com" and "com..example" do not. No '/', '&' or '%' can therefore reach an address built
// from the name.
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

std::optional<std::string> openable(std::string_view address, std::string& why) {
  // Store addresses are settled here and never reach parseAddress. The prefix is compared exactly,
  // case included.
  if (address.substr(0, kStorePrefix.size()) == kStorePrefix) {
    if (isPackageName(address.substr(kStorePrefix.size()))) return std::string(address);
    return why = "store address without a valid package name", std::nullopt;
  }
  const auto a = parseAddress(address, why);
  if (!a) return std::nullopt;
  // Stricter than fetchable: plain http is refused here even for a loopback host.
  if (a->scheme != "https") return why = "scheme '" + a->scheme + "' is not opened", std::nullopt;
  return a->text;
}

std::string fetchRefusal(std::string_view url) {
  std::string why;
  return fetchable(url, why) ? std::string() : why;
}

std::string openRefusal(std::string_view address) {
  std::string why;
  return openable(address, why) ? std::string() : why;
}

bool openAddress(std::string_view address, std::string_view what) {
  std::string why;
  const std::optional<std::string> checked = openable(address, why);
  if (!checked) {
    log::warn("refused to open {} '{}': {}", what, address, why);
    return false;
  }
  // A store address is opened as a web page: the prefix is cut off and the package name is
  // appended to kStoreWebPage.
  if (checked->starts_with(kStorePrefix))
    return Browser::OpenURL(std::string(kStoreWebPage) + checked->substr(kStorePrefix.size()));
  return Browser::OpenURL(*checked);
}

}  // namespace fp::net
