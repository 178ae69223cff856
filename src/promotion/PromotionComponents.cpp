/*
 * Binds the promotion layer's component classes to the text names by which the registry knows
 * them. Each name equals its class name, letter case included. Nothing is created here; the
 * function only fills the registry it is given.
 */
#include "promotion/PromotionComponents.h"

#include "platform/data/ComponentRegistry.h"
#include "promotion/AdManager.h"
#include "promotion/AdmobAds.h"
#include "promotion/CallbacksController.h"
#include "promotion/CoinsAddedPopUp.h"
#include "promotion/FacebookController.h"
#include "promotion/FullScreenController.h"
#include "promotion/LCMoreGames.h"
#include "promotion/MenuAdPage.h"
#include "promotion/MenuSample.h"
#include "promotion/MoreGamesStripHandler.h"
#include "promotion/NewBannerHandler.h"
#include "promotion/SocialBtnsController.h"
#include "promotion/SocialButtonHandlers.h"
#include "promotion/WebViewController.h"
#include "promotion/XMLReader.h"
#include "promotion/front/admanager.h"

namespace fp {

// A new component of this layer needs its header included above and its own line here.
void registerPromotionComponents(ComponentRegistry& registry) {
  registry.add<AdManager>("AdManager");
  // Not a repeat of the line above: the two classes differ only in letter case, so any look-up by
  // name has to respect case.
  registry.add<admanager>("admanager");
  registry.add<AdmobAds>("AdmobAds");
  registry.add<NewBannerHandler>("NewBannerHandler");
  registry.add<XMLReader>("XMLReader");
  registry.add<MenuAdPage>("MenuAdPage");
  registry.add<LCMoreGames>("LCMoreGames");
  registry.add<WebViewController>("WebViewController");
  registry.add<FullScreenController>("FullScreenController");
  registry.add<MoreGamesStripHandler>("MoreGamesStripHandler");
  registry.add<CallbacksController>("CallbacksController");
  registry.add<CoinsAddedPopUp>("CoinsAddedPopUp");
  registry.add<MenuSample>("MenuSample");
  registry.add<SocialBtnsController>("SocialBtnsController");
  registry.add<FacebookController>("FacebookController");
  // The handlers' shared base, PromotionButtonHandler, has no line because it is abstract and
  // cannot be created by itself.
  registry.add<FBLikeHandler>("FBLikeHandler");
  registry.add<FBShareHandler>("FBShareHandler");
  registry.add<InstagramFollowHandler>("InstagramFollowHandler");
  registry.add<TwitterFollowHandler>("TwitterFollowHandler");
  registry.add<YoutubeSubscribeHandler>("YoutubeSubscribeHandler");
  registry.add<ShowAchHandler>("ShowAchHandler");
  registry.add<ShowLBHandler>("ShowLBHandler");
}

}  // namespace fp
