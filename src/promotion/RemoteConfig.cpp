/*
 * Picks the base address for the remote configuration and names the menu-advert file for a
 * category. An address set by setConfigBase wins, then the environment variable, then the built-in
 * default; the first two must pass net::fetchable.
 */
#include "promotion/RemoteConfig.h"

#include <cstdlib>

#include "platform/log/Log.h"
#include "platform/net/Address.h"

namespace fp {
namespace {

// Empty means that no base has been set, so configBase looks further.
std::string& chosen() {
  static std::string base;
  return base;
}

// Ends the base in one slash so a file name can be appended: "a/b" becomes "a/b/", and "a/b/"
// stays.
std::string withSlash(std::string base) {
  if (!base.empty() && base.back() != '/') base += '/';
  return base;
}

}  // namespace

std::string setConfigBase(std::string base) {
  if (base.empty()) {
    chosen().clear();
    return {};
  }
  std::string why;
  const std::optional<std::string> checked = net::fetchable(base, why);
  // A refused address returns the reason and leaves the earlier choice in place; an empty result
  // means success.
  if (!checked) return why;
  chosen() = withSlash(*checked);
  return {};
}

std::string configBase() {
  if (!chosen().empty()) return chosen();
  const std::string variable(kConfigBaseVariable);
  if (const char* env = std::getenv(variable.c_str()); env && *env) {
    std::string why;
    if (const std::optional<std::string> checked = net::fetchable(env, why)) return withSlash(*checked);
    log::warn("{} '{}' is not used: {}", variable, env, why);
  }
  return std::string(kDefaultConfigBase);
}

std::string_view menuAdFileOf(GameCategory category) {
  switch (category) {
    case GameCategory::Driving: return "Driving.xml";
    case GameCategory::Simulation: return "Simulation.xml";
    case GameCategory::Action: return "Action.xml";
    case GameCategory::Racing: return "Racing.xml";
    case GameCategory::Casual: return "Casual.xml";
    case GameCategory::Tapping: return "Tapping.xml";
    case GameCategory::Match3: return "Match3.xml";
    case GameCategory::Other: return "Innovative.xml";
  }
  return {};
}

}  // namespace fp
