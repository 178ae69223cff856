#pragma once
// The promotion layer for --state: the configuration the scheduler holds (every field the remote
// files can set), what the more-games strip and web views show, and the Android bridge's calls
// and callbacks.

#include <nlohmann/json.hpp>

namespace fp::app {

nlohmann::json promotionState();

}  // namespace fp::app
