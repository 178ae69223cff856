/*
 * Links a 2D collider to the current physics system. Activation changes and refresh() are
 * forwarded to its 2D world, and do nothing when no system is current; overlapPoint() asks the
 * Box2D shapes directly.
 */
#include "platform/physics/Collider2D.h"

#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/detail/Serial.h"
#include "platform/physics/detail/Box2DUnits.h"
#include "platform/physics/detail/World2D.h"
#include "platform/scene/GameObject.h"

namespace fp {

Collider2D::Collider2D() : serial_(detail::nextColliderSerial()) {}
Collider2D::~Collider2D() = default;

Rigidbody2D* Collider2D::attachedRigidbody() const {
  return gameObject().getComponentInParent<Rigidbody2D>(true);
}

bool Collider2D::overlapPoint(glm::vec2 world) const {
  const b2Vec2 p = detail::toB2(world);
  for (std::uint64_t stored : shapes_) {
    const b2ShapeId s = b2LoadShapeId(stored);
    // The order matters: a stored id may no longer name a live shape, so validity is tested before
    // the body is looked up. Shapes on a disabled body do not count.
    if (b2Shape_IsValid(s) && b2Body_IsEnabled(b2Shape_GetBody(s)) && b2Shape_TestPoint(s, p)) return true;
  }
  return false;
}

void Collider2D::refresh() {
  if (PhysicsSystem* s = PhysicsSystem::current()) s->world2d().refresh(*this);
}

void Collider2D::onActivate() {
  if (PhysicsSystem* s = PhysicsSystem::current()) s->world2d().activationChanged(*this);
}

void Collider2D::onDeactivate() {
  if (PhysicsSystem* s = PhysicsSystem::current()) s->world2d().activationChanged(*this);
}

}  // namespace fp
