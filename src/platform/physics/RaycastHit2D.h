#pragma once
#include <string>

#include <glm/glm.hpp>

namespace fp {

class Collider2D;
class GameObject;

// The first collider on a 2D ray. Empty (collider == nullptr) when nothing was hit.
struct RaycastHit2D {
  Collider2D* collider = nullptr;
  GameObject* object = nullptr;  // the collider's object
  glm::vec2 point{0.0f};         // world, scene units
  glm::vec2 normal{0.0f};        // of the surface hit, unit length
  float distance = 0;            // from the ray's origin, scene units

  explicit operator bool() const { return collider != nullptr; }
  const std::string& tag() const;  // the object's tag; "" when empty
};

}  // namespace fp
