/*
 * Ties up to five advert banners to the activation of a page's object. Scene flags pick the
 * banners; activation asks the advert front to show them and deactivation asks it to hide the same
 * ones. Both steps read the flags afresh, so the flags must keep their values while the page is
 * up. The front is found through its static instance each time, and without one neither step does
 * anything to a banner.
 */
#include "promotion/NewBannerHandler.h"

#include "platform/data/ComponentRegistry.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "promotion/front/admanager.h"

namespace fp {

void NewBannerHandler::describe(ComponentType<NewBannerHandler>& t) {
  // The names follow the enumerators letter for letter, mixed case included ("bottomleft" but
  // "bottomRight").
  registerEnum<BannerBoxPos>({{"bottomleft", BannerBoxPos::bottomleft}, {"bottomRight", BannerBoxPos::bottomRight},
                              {"TopLeft", BannerBoxPos::TopLeft}, {"TopRight", BannerBoxPos::TopRight},
                              {"Center", BannerBoxPos::Center}, {"Top", BannerBoxPos::Top},
                              {"Bottom", BannerBoxPos::Bottom}, {"CenterLeft", BannerBoxPos::CenterLeft},
                              {"CenterRight", BannerBoxPos::CenterRight}});
  t.field("bannerBottomLeft", &NewBannerHandler::bannerBottomLeft)
      .field("bannerBottomRight", &NewBannerHandler::bannerBottomRight)
      .field("bannerTopLeft", &NewBannerHandler::bannerTopLeft)
      .field("bannerTopRight", &NewBannerHandler::bannerTopRight)
      .field("BannerBox", &NewBannerHandler::BannerBox)
      .field("bannerBoxPos", &NewBannerHandler::bannerBoxPos);
}

void NewBannerHandler::onActivate() {
  if (!admanager::instance) {
    log::warn("NewBannerHandler on '{}': no advert front (admanager) in the run; no banners", gameObject().path());
    return;
  }
  admanager& front = *admanager::instance;
  if (bannerBottomLeft) front.showbannerbottomLeft();
  if (bannerBottomRight) front.showbannerbottomRight();
  if (bannerTopLeft) front.showbannerTopLeft();
  if (bannerTopRight) front.showbannerTopRight();
  // The front takes the position as a plain int, so the enum's numbers matter: the default,
  // Center, goes over as 4.
  if (BannerBox) front.showBoxBanner(static_cast<int>(bannerBoxPos));
}

void NewBannerHandler::onDeactivate() {
  // At shutdown the front may have gone before the page.
  admanager* front = admanager::instance;
  if (!front) return;
  if (bannerBottomLeft) front->hideBottomLeftBanner();
  if (bannerBottomRight) front->hideBottomRightBanner();
  if (bannerTopLeft) front->hideTopLeftBanner();
  if (bannerTopRight) front->hideTopRightBanner();
  if (BannerBox) front->hideBoxBanner();
}

}  // namespace fp
