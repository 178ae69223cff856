#pragma once
// The base of the colliders of the 3D ray world: shapes that rays (Physics3D::raycast, pointer
// picks) can hit. They do not collide with anything. Placed by the object's world transform at
// the time of each query, so moving, turning or scaling the object needs nothing else; a hidden
// object or a disabled collider is not hit.

#include <optional>

#include <glm/glm.hpp>

#include "platform/scene/Component.h"

namespace fp {

class Collider3D : public Component {
 public:
  glm::vec3 center{0.0f};  // in the object's space

  Collider3D();
  ~Collider3D() override;

  // The distance along a world ray (unit `direction`) to where it enters the shape, if it does
  // within `maxDistance`. A ray starting inside hits at 0.
  virtual std::optional<float> intersect(const glm::vec3& origin, const glm::vec3& direction,
                                         float maxDistance) const = 0;
  unsigned long long serial() const { return serial_; }

 private:
  unsigned long long serial_;
};

}  // namespace fp
