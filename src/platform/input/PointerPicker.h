#pragma once
// What lies under the pointer, as the main camera sees it: 2D colliders containing the world
// point and 3D colliders on the camera's ray through it. The top-most is the one nearest the
// camera along its view; at equal depth the later-created collider wins. Layers the camera does
// not draw cannot be pressed.

#include <glm/glm.hpp>

namespace fp {

class Camera;
class GameObject;

struct PointerPicker {
  static GameObject* pick(const Camera& camera, glm::vec2 screenPx);
};

}  // namespace fp
