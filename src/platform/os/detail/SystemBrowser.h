#pragma once
// The target's way of handing an address to the system's browser or store.

#include <string>

namespace fp::detail {

// False (and a log line) when the system could not take it.
bool systemOpenUrl(const std::string& address);

}  // namespace fp::detail
