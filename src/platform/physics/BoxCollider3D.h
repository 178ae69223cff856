/*
 * A box shape for the 3D ray world, spanning half its size to either side of the inherited center.
 */
#pragma once
#include "platform/physics/Collider3D.h"

namespace fp {

template <class T> class ComponentType;

class BoxCollider3D : public Collider3D {
 public:
  glm::vec3 size{1.0f};  // full extents in the object's space

  static void describe(ComponentType<BoxCollider3D>& t);

  std::optional<float> intersect(const glm::vec3& origin, const glm::vec3& direction,
                                 float maxDistance) const override;
};

}  // namespace fp
