#pragma once
// The 3D colliders of the running engine, for ray casts. Few and rarely hit, so a plain list:
// each cast tests every active collider on the mask.

#include <cstdint>
#include <vector>

#include "platform/physics/Physics3D.h"

namespace fp {

class Collider3D;

class World3D {
 public:
  void add(Collider3D& c) { colliders_.push_back(&c); }
  void remove(Collider3D& c) { std::erase(colliders_, &c); }
  RaycastHit3D raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                       std::uint32_t layerMask) const;
  size_t size() const { return colliders_.size(); }

 private:
  std::vector<Collider3D*> colliders_;
};

}  // namespace fp
