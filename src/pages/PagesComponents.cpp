/*
 * Binds each page component type to the name by which scene files ask for it, one add call per
 * type. The names are a contract with stored scenes: changing one here without changing the scenes
 * breaks the match.
 */
#include "pages/PagesComponents.h"

#include "platform/data/ComponentRegistry.h"
#include "pages/AdConsentPage.h"
#include "pages/BackKeyHandler.h"
#include "pages/ExitPopUp.h"
#include "pages/RateBtnHandler.h"
#include "pages/RatePage.h"
#include "pages/Settings.h"
#include "pages/SharePage.h"
#include "pages/ShopPage.h"
#include "pages/WelcomeGiftPage.h"

namespace fp {

void registerPagesComponents(ComponentRegistry& registry) {
  registry.add<Settings>("Settings");
  registry.add<RatePage>("RatePage");
  registry.add<SharePage>("SharePage");
  registry.add<WelcomeGiftPage>("WelcomeGiftPage");
  registry.add<RateBtnHandler>("RateBtnHandler");
  registry.add<ExitPopUp>("ExitPopUp");
  registry.add<BackKeyHandler>("BackKeyHandler");
  registry.add<AdConsentPage>("AdConsentPage");
  registry.add<ShopPage>("ShopPage");
}

}  // namespace fp
