#pragma once
// Eases its object's world rotation towards a random orientation, drawing a new one every
// rotateEverySecond seconds for as long as it lives.

#include <glm/gtc/quaternion.hpp>

#include "platform/scene/Component.h"

namespace fp {

template <class T> class ComponentType;

class PL_RandomRotate : public Component {
 public:
  glm::quat rotTarget{1.0f, 0.0f, 0.0f, 0.0f};
  float rotateEverySecond = 1.0f;  // seconds; must be above 0 to keep drawing

  static void describe(ComponentType<PL_RandomRotate>& t);

  void randomRot();

  void onFirstFrame() override;
  void onFrame() override;
};

// A uniformly distributed orientation.
glm::quat randomOrientation();

}  // namespace fp
