#pragma once
// A light. A point light adds its colour around its position (fading to nothing at radius) over
// what its camera has drawn; a global light multiplies every sprite of the cameras that see its
// layer by colour x intensity. intensity may change every frame (a flicker).

#include "platform/scene/Camera.h"
#include "platform/scene/Component.h"

namespace fp {

template <class T> class ComponentType;

enum class LightType { Point, Global };

class Light2D : public Component {
 public:
  static void describe(ComponentType<Light2D>& t);

  LightType type = LightType::Point;
  Color color{1.0f, 0.75f, 0.4f, 1.0f};
  float intensity = 1.0f;
  float radius = 2.0f;  // world units, point lights
};

}  // namespace fp
