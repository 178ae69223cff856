#pragma once
// Keeps its object (a camera) over a target: each frame the position moves towards the target's
// position plus offset; z stays. smoothing is the time in seconds to close most (95%) of the gap;
// 0 follows at once.

#include <glm/glm.hpp>

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

namespace fp {

template <class T> class ComponentType;

class CameraFollow : public Component {
 public:
  static void describe(ComponentType<CameraFollow>& t);

  Handle<GameObject> target;
  glm::vec3 offset{0.0f};
  float smoothing = 0.3f;
  bool followX = true;
  bool followY = true;

  void setTarget(Transform* t) { target = t ? &t->gameObject() : nullptr; }
  void onFrame() override;
};

}  // namespace fp
