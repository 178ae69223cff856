#pragma once
// Ray casts against the 3D colliders (BoxCollider3D, SphereCollider3D) of the running engine.
// The 3D world is separate from the 2D one: 2D colliders are never hit here.

#include <cstdint>

#include <glm/glm.hpp>

namespace fp {

class Collider3D;
class GameObject;

struct RaycastHit3D {
  Collider3D* collider = nullptr;
  GameObject* object = nullptr;
  glm::vec3 point{0.0f};  // world
  float distance = 0;     // from the origin, world units

  explicit operator bool() const { return collider != nullptr; }
};

struct Physics3D {
  static constexpr std::uint32_t kAllLayers = 0xffffffffu;
  // Layers in `layerMask` are hit, others are not: all layers but 8 is ~(1u << 8).
  static std::uint32_t allLayersBut(int layer) { return ~(1u << layer); }

  // The nearest active collider entered by the ray within `maxDistance` (world units) on a layer
  // in `layerMask`; `direction` need not be unit length. Ties go to the later-created collider.
  static RaycastHit3D raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                              std::uint32_t layerMask = kAllLayers);
};

}  // namespace fp
