#pragma once
// The shop for --state: the coin total, the worn skin and every skin with its price, whether it is
// owned and, while the shop is up, the button a script presses to buy or wear it (null otherwise).
//
//   "shop": {"coins": 1200, "chosen": "classic",
//            "skins": [{"id": "scout", "price": 300, "owned": false, "button": "Canvas/Shop/..."}, ...]}

#include <nlohmann/json.hpp>

namespace fp::app {

nlohmann::json shopState();

}  // namespace fp::app
