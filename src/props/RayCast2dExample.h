#pragma once
// A debugging aid: every frame a 2D ray goes straight up from rayCastPos, laserLength long, and
// the tag of whatever it hits is logged.

#include "platform/scene/Component.h"

namespace fp {

template <class T> class ComponentType;

class RayCast2dExample : public Component {
 public:
  GameObject* rayCastPos = nullptr;
  float laserLength = 5.0f;  // world units

  static void describe(ComponentType<RayCast2dExample>& t);

  void onFrame() override;
};

}  // namespace fp
