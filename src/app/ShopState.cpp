/*
 * Joins the skin list, the owned ids and, if a shop page exists, its button paths into one JSON
 * value, built afresh on each call.
 */
#include "app/ShopState.h"

#include <algorithm>

#include "core/GameData.h"
#include "core/Skins.h"
#include "pages/ShopPage.h"

namespace fp::app {

nlohmann::json shopState() {
  nlohmann::json skins = nlohmann::json::array();
  const auto all = Skins::all();
  const std::vector<std::string> owned = Skins::Owned();
  for (size_t i = 0; i < all.size(); ++i) {
    // An empty path, whether from having no page or from the page itself, becomes null below.
    const std::string button = ShopPage::instance ? ShopPage::instance->buttonPath(i) : std::string{};
    skins.push_back({{"id", all[i].id},
                     {"price", all[i].price},
                     {"owned", std::find(owned.begin(), owned.end(), all[i].id) != owned.end()},
                     {"button", button.empty() ? nlohmann::json(nullptr) : nlohmann::json(button)}});
  }
  return {{"coins", GameData::GetTotalMoney()}, {"chosen", Skins::Chosen()}, {"skins", skins}};
}

}  // namespace fp::app
