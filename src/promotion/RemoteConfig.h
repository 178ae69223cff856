#pragma once
// Where the two remote configuration files lie: one base location (scheme, host and folder)
// holding "allcomman.xml" and one menu-advert file per game category.
//
// The base is, first found: the one set by the command line (--config-base), the environment
// variable FROSTPIN_CONFIG_BASE, the embedded kDefaultConfigBase. The default is the maker's
// server; when it does not answer the game runs on its constructed values.

#include <string>
#include <string_view>

#include "promotion/PromotionTypes.h"

namespace fp {

inline constexpr std::string_view kDefaultConfigBase = "https://promo.frostpin.example/config/";
inline constexpr std::string_view kConfigBaseVariable = "FROSTPIN_CONFIG_BASE";

// The base in use, always ending with "/".
std::string configBase();
// Sets the base (--config-base); "" goes back to the environment and the default. Returns why
// the address cannot serve as a base (not fetchable), or "" when it was taken.
std::string setConfigBase(std::string base);

// "Driving.xml" ... "Innovative.xml"; "" for a value outside the enumeration.
std::string_view menuAdFileOf(GameCategory category);

}  // namespace fp
