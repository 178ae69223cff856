#pragma once
// The first start's full-screen switch: the window starts out of full screen and goes full
// screen a second later; "EnableFullScreen" = 1 keeps later starts from touching it.

#include "platform/scene/Component.h"

namespace fp {

template <class T> class ComponentType;

class FullScreenController : public Component {
 public:
  static void describe(ComponentType<FullScreenController>& t);
  void ShowFullScreen();
  void onCreate() override;
};

}  // namespace fp
