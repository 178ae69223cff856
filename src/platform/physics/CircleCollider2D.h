#pragma once
#include "platform/physics/Collider2D.h"

namespace fp {

template <class T> class ComponentType;

// Scaled by the larger of the object's x and y scale.
class CircleCollider2D : public Collider2D {
 public:
  float radius = 0.5f;  // scene units

  static void describe(ComponentType<CircleCollider2D>& t);

  void outline(detail::Outline2D& out) const override;
};

}  // namespace fp
