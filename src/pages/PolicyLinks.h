#pragma once
// The privacy-policy and terms-of-use pages, shared by the settings page and the welcome gift.

#include <string_view>

namespace fp {

inline constexpr std::string_view kPrivacyPolicyUrl = "https://frostpin.example/privacy";
inline constexpr std::string_view kTermsOfUseUrl = "https://frostpin.example/terms";

}  // namespace fp
