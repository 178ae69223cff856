#pragma once
// A pin of the tool-choice levels 5, 6 and 7 whose holder turns about its pivot once when
// pressed. With a cart it decides level 5 (a win), level 6 (a win unless a spider is left, then
// shock and a loss) and counts towards level 7 through its blade. None answers once a body is
// falling on the cart (a pin or lever marked dropsOnCart was pulled) or the level is lost. A
// latch (a plain pin through the holder) keeps it from turning until that pin is pulled: pressed
// while latched it only knocks.

#include <vector>

#include "platform/scene/Component.h"

namespace fp {

template <class T> class ComponentType;

class PullPinRotate : public Component {
 public:
  GameObject* cart = nullptr;  // optional; without one the pin only turns
  std::vector<GameObject*> objectsToDisable;
  GameObject* pinParent = nullptr;
  int rotateAngle = 0;  // degrees, the holder's world z target
  float prevAngle = 0.0f;
  bool open = false;
  GameObject* animatedBlade = nullptr;  // optional; has an Animator with a "Disable" trigger
  bool dropsOnCart = false;  // holds a body over the cart: turned, the cart level is lost
  GameObject* latch = nullptr;  // optional; its PullPinNormal must be open before this turns

  static void describe(ComponentType<PullPinRotate>& t);

  void onFirstFrame() override;
  void onPress(const PointerEvent&) override;
  bool latched() const;
};

}  // namespace fp
