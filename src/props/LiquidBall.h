#pragma once
// Copies a liquid-ball template (a scene object, usually hidden) into a new live ball: name,
// tag, layer, scale, and the parts a ball is made of (SpriteRenderer, CircleCollider2D,
// BoxCollider2D, Rigidbody2D) with their settings. Other components of the template are not
// copied. The copy is placed at `world`, active, under `parent` (the top level when null).

#include <glm/glm.hpp>

namespace fp {

class GameObject;

GameObject& copyLiquidBall(const GameObject& ballTemplate, GameObject* parent, glm::vec3 world);

}  // namespace fp
