#pragma once
// What the game may fetch and open when an address comes from outside (the remote
// configuration, a web view's callback). Every such address goes through here.
//
// Fetched: https anywhere (certificates verified); plain http only to a loopback host
// (localhost, 127.0.0.0/8, ::1), for development and tests.
// Opened: https with a host, and "market://details?id=" followed by a package name (letters,
// digits and underscores in at least two dot-separated segments). On the desktop the store
// address opens the store's web page for that package.

#include <optional>
#include <string>
#include <string_view>

namespace fp::net {

inline constexpr std::string_view kStorePrefix = "market://details?id=";
// Where the desktop shows a package's store page.
inline constexpr std::string_view kStoreWebPage = "https://play.google.com/store/apps/details?id=";

// An address read once, strictly: scheme "://" host [":" port] [path] ["?" query] ["#" fragment],
// with no user info, a host that is a DNS name (letters, digits and hyphens in dot-separated
// labels, the last one starting with a letter), a dotted quad or a bracketed IPv6 address, and
// only the characters an address may hold (percent escapes for the rest). `text` is rebuilt from
// the parts (scheme and host in lower case): it is what is fetched or opened.
struct ParsedAddress {
  std::string scheme, host, port, rest;  // rest: the path, query and fragment as written
  std::string text;
};
std::optional<ParsedAddress> parseAddress(std::string_view address, std::string& why);

// The address to fetch for `url`; nothing, with the reason in `why`, when it may not be fetched.
std::optional<std::string> fetchable(std::string_view url, std::string& why);
// The address to open for `address`; nothing, with the reason, when it may not be opened.
std::optional<std::string> openable(std::string_view address, std::string& why);
// Why `url` may not be fetched; empty when it may.
std::string fetchRefusal(std::string_view url);
// Why `address` may not be opened; empty when it may.
std::string openRefusal(std::string_view address);
// Letters, digits and underscores in two or more segments joined by dots ("com.maker.game").
bool isPackageName(std::string_view name);
// The store address of a package.
std::string storeAddress(std::string_view package);

// Opens `address` (checked as above, and opened as checked) in the browser or store; `what` names it in the log line
// of a refusal ("the menu advert's target"). False when refused or not handed to the system.
bool openAddress(std::string_view address, std::string_view what);

}  // namespace fp::net
