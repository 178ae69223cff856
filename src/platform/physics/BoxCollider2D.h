#pragma once
#include "platform/physics/Collider2D.h"

namespace fp {

template <class T> class ComponentType;

class BoxCollider2D : public Collider2D {
 public:
  glm::vec2 size{1.0f};  // full width and height in the object's space, scene units

  static void describe(ComponentType<BoxCollider2D>& t);

  void outline(detail::Outline2D& out) const override;
};

}  // namespace fp
