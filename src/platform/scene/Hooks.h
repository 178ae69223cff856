#pragma once
// What the engine hands to a component's contact, trigger and pointer hooks.

#include <glm/glm.hpp>

namespace fp {

class GameObject;
class Component;

// A 2D contact or trigger entry, as seen from the object whose hook runs.
struct Contact {
  GameObject* other = nullptr;     // the object touched
  Component* otherCollider = nullptr;  // its collider component
  Component* collider = nullptr;   // this object's collider that was touched
  glm::vec2 point{0.0f};           // world units
  glm::vec2 normal{0.0f};          // from this object towards the other
};

// A pointer press, drag or release on an object's collider.
struct PointerEvent {
  glm::vec2 screen{0.0f};  // pixels of the 1080x1920 design frame, y down
  glm::vec3 world{0.0f};   // the same point in the main camera's world space (z = 0)
  glm::vec3 worldDelta{0.0f};  // world movement since the last event of this drag
};

// Defined by the renderer; the camera-image hook gets its camera's image and a target to fill.
class RenderTexture;

}  // namespace fp
