#include "promotion/PromotionComponents.h"

#include "platform/data/ComponentRegistry.h"
#include "promotion/AdManager.h"
#include "promotion/AdmobAds.h"
#include "promotion/FullScreenController.h"
#include "promotion/LCMoreGames.h"
#include "promotion/MenuAdPage.h"
#include "promotion/MoreGamesStripHandler.h"
#include "promotion/NewBannerHandler.h"
#include "promotion/WebViewController.h"
#include "promotion/XMLReader.h"
#include "promotion/front/admanager.h"

namespace fp {

void registerPromotionComponents(ComponentRegistry& registry) {
  registry.add<AdManager>("AdManager");
  registry.add<admanager>("admanager");
  registry.add<AdmobAds>("AdmobAds");
  registry.add<NewBannerHandler>("NewBannerHandler");
  registry.add<XMLReader>("XMLReader");
  registry.add<MenuAdPage>("MenuAdPage");
  registry.add<LCMoreGames>("LCMoreGames");
  registry.add<WebViewController>("WebViewController");
  registry.add<FullScreenController>("FullScreenController");
  registry.add<MoreGamesStripHandler>("MoreGamesStripHandler");
}

}  // namespace fp
