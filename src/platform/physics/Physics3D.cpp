/*
 * Passes ray casts to the 3D world of the running engine's physics system; without a system the
 * hit is empty and tests false.
 */
#include "platform/physics/Physics3D.h"

#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/detail/World3D.h"

namespace fp {

RaycastHit3D Physics3D::raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                std::uint32_t layerMask) {
  PhysicsSystem* s = PhysicsSystem::current();
  return s ? s->world3d().raycast(origin, direction, maxDistance, layerMask) : RaycastHit3D{};
}

}  // namespace fp
