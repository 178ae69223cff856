#pragma once
// A gate of the reveal-mask levels: each press slides it open (to local X pullPos) or shut
// (to 0) along its parent's X axis. When a liquid reaches it, the masks and pins clear isActive
// and the gate freezes where it stands, ignoring presses from then on.

#include <vector>

#include "platform/scene/Component.h"

namespace fp {

template <class T> class ComponentType;

class MovePinObject : public Component {
 public:
  bool isActive = false;  // set on the first frame; cleared for good when the liquid arrives
  float pullPos = 0;
  std::vector<GameObject*> openObjects;   // shown while open
  std::vector<GameObject*> closeObjects;  // shown while shut
  bool open = false;
  bool close = false;

  static void describe(ComponentType<MovePinObject>& t);

  void onFirstFrame() override;
  void onPress(const PointerEvent&) override;
  void onFrame() override;
};

}  // namespace fp
