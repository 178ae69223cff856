#pragma once
// A "rate us" button: opens the rate page through the advert scheduler, and goes out of use for
// good once the player has rated ("IsRated"), also while it is on screen.

#include "platform/scene/Component.h"

namespace fp {

class Button;
template <class T> class ComponentType;

class RateBtnHandler : public Component {
 public:
  static void describe(ComponentType<RateBtnHandler>& t);

  void RateClicked();
  void SuccessCallBack();
  void FailCallBack();

  void onActivate() override;
  void onDeactivate() override;
  void onFirstFrame() override;
  void onDestroy() override;

 private:
  Button* button() const;
  void unsubscribe();

  int successToken_ = 0;
  int clickToken_ = 0;
};

}  // namespace fp
