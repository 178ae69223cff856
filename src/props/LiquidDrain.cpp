/*
 * Tests every active child of the listed liquids against a box turned with this object, and
 * deactivates those whose centre lies inside or on its edge.
 */
#include "props/LiquidDrain.h"

#include <cmath>

#include "platform/data/ComponentRegistry.h"
#include "platform/scene/GameObject.h"

namespace fp {

void LiquidDrain::describe(ComponentType<LiquidDrain>& t) {
  t.field("liquids", &LiquidDrain::liquids).field("size", &LiquidDrain::size).field("drained", &LiquidDrain::drained);
}

void LiquidDrain::onPhysicsStep() {
  const Transform& t = transform();
  const glm::vec3 centre = t.position(), right = t.right(), up = t.up();
  const glm::vec2 half = size * 0.5f;
  for (GameObject* liquid : liquids) {
    if (!liquid) continue;
    for (size_t i = 0; i < liquid->childCount(); ++i) {
      GameObject* ball = liquid->child(i);
      if (!ball->activeSelf()) continue;
      const glm::vec3 d = ball->transform().position() - centre;
      // Projecting the offset on the object's own axes gives its distance along each side, so the
      // test holds at any rotation.
      if (std::abs(glm::dot(d, right)) > half.x || std::abs(glm::dot(d, up)) > half.y) continue;
      // Hiding leaves the ball in its parent's child list, so the index loop stays valid, and the
      // active check above keeps it from being counted twice.
      ball->setActive(false);
      ++drained;
    }
  }
}

}  // namespace fp
