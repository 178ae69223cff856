#pragma once
// The exit question on the back key: the first press opens the pop-up (its panel slides in, Yes
// grows in 0.1 s before No), the next press closes it. Running tweens are stopped and the panel
// and buttons reset before each opening, so a quick double press never leaves the pop-up
// half-open and a third press starts the animation from the beginning.
//
// The back key is the pop-up's only when nothing above it takes the press (BackKeyHandler: a web
// view, an advert, a page with a back button).

#include "platform/scene/Component.h"

namespace fp {

template <class T> class ComponentType;

class ExitPopUp : public Component {
 public:
  static ExitPopUp* instance;

  GameObject* ExitInNoNet = nullptr;  // the pop-up page
  GameObject* PopUp = nullptr;        // its panel
  GameObject* YesBtn = nullptr;
  GameObject* NoBtn = nullptr;
  bool isNativeExtiOpened = false;

  static void describe(ComponentType<ExitPopUp>& t);

  void YesClick();
  void NoClick();

  void onCreate() override;
  void onFrame() override;
  void onDestroy() override;

 private:
  void open();
};

}  // namespace fp
