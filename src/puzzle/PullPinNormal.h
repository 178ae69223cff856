#pragma once
// A pin of the tool-choice levels that slides out once along its parent's y axis when pressed.
// With a cart it starts the cart and wins the level; marked with checkLevel3Count it counts
// towards the pin-driven levels 3 and 4. Once a body is falling on the cart (dropsOnCart), a pin
// with a cart or a count no longer answers.

#include <vector>

#include "platform/scene/Component.h"

namespace fp {

template <class T> class ComponentType;

class PullPinNormal : public Component {
 public:
  std::vector<GameObject*> objectsToDisable;
  GameObject* cart = nullptr;  // optional; carries an ObjectMovement
  float pullPos = 0.0f;        // local y target when pulled
  bool checkLevel3Count = false;
  bool dropsOnCart = false;  // holds a body over the cart: pulled, the cart level is lost
  bool open = false;

  static void describe(ComponentType<PullPinNormal>& t);

  void onPress(const PointerEvent&) override;
  void onFrame() override;
};

}  // namespace fp
