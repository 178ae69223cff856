#pragma once
// Banners that stand while a page is open: shown when its object is activated, hidden when it is
// deactivated. Needs the advert front (admanager) in the run.

#include "platform/scene/Component.h"
#include "promotion/PromotionTypes.h"

namespace fp {

template <class T> class ComponentType;

class NewBannerHandler : public Component {
 public:
  bool bannerBottomLeft = false;
  bool bannerBottomRight = false;
  bool bannerTopLeft = false;
  bool bannerTopRight = false;
  bool BannerBox = false;
  BannerBoxPos bannerBoxPos = BannerBoxPos::Center;

  static void describe(ComponentType<NewBannerHandler>& t);

  void onActivate() override;
  void onDeactivate() override;
};

}  // namespace fp
