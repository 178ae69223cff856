#pragma once
#include "platform/physics/Collider3D.h"

namespace fp {

template <class T> class ComponentType;

// Scaled by the largest of the object's scale components.
class SphereCollider3D : public Collider3D {
 public:
  float radius = 0.5f;

  static void describe(ComponentType<SphereCollider3D>& t);

  std::optional<float> intersect(const glm::vec3& origin, const glm::vec3& direction,
                                 float maxDistance) const override;
};

}  // namespace fp
