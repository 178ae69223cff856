#include "promotion/PromotionComponents.h"

#include "platform/data/ComponentRegistry.h"
#include "promotion/AdManager.h"
#include "promotion/AdmobAds.h"
#include "promotion/NewBannerHandler.h"
#include "promotion/front/admanager.h"

namespace fp {

void registerPromotionComponents(ComponentRegistry& registry) {
  registry.add<AdManager>("AdManager");
  registry.add<admanager>("admanager");
  registry.add<AdmobAds>("AdmobAds");
  registry.add<NewBannerHandler>("NewBannerHandler");
}

}  // namespace fp
