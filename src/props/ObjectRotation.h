#pragma once
// Turns its object about its own axes by a fixed amount every frame (not scaled by frame time).
// With isObject set it turns only while the time scale is exactly 1, so it freezes in a pause.

#include "platform/scene/Component.h"

namespace fp {

template <class T> class ComponentType;

class ObjectRotation : public Component {
 public:
  float xAngle = 0.0f;  // degrees per frame
  float yAngle = 0.0f;
  float zAngle = 0.0f;
  bool isObject = false;

  static void describe(ComponentType<ObjectRotation>& t);

  void onFrame() override;
};

}  // namespace fp
