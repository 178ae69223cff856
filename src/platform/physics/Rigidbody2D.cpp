/*
 * Lets game code read and drive the Box2D body behind a component. Each accessor gets the body's
 * id from bodyOf() and converts between scene units and degrees on this side and metres and
 * radians on Box2D's. Without a physics system or a body, reads give zero or false and writes are
 * dropped, not remembered. Changes of settings and activation go to World2D instead of straight to
 * the body.
 */
#include "platform/physics/Rigidbody2D.h"

#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/detail/Box2DUnits.h"
#include "platform/physics/detail/World2D.h"

namespace fp {
namespace {

// A body added this frame enters the world now, so a spawner can set its velocity at once.
b2BodyId bodyOf(const Rigidbody2D& rb) {
  PhysicsSystem* s = PhysicsSystem::current();
  if (!s) return b2_nullBodyId;
  // The flush has to come before the lookup, or the first call after adding a component would find
  // no body.
  s->world2d().flushPending();
  return s->world2d().bodyOf(rb);
}

}  // namespace

glm::vec2 Rigidbody2D::velocity() const {
  const b2BodyId b = bodyOf(*this);
  return B2_IS_NON_NULL(b) ? detail::fromB2(b2Body_GetLinearVelocity(b)) : glm::vec2(0.0f);
}

void Rigidbody2D::setVelocity(glm::vec2 v) {
  if (const b2BodyId b = bodyOf(*this); B2_IS_NON_NULL(b)) b2Body_SetLinearVelocity(b, detail::toB2(v));
}

float Rigidbody2D::angularVelocity() const {
  const b2BodyId b = bodyOf(*this);
  return B2_IS_NON_NULL(b) ? glm::degrees(b2Body_GetAngularVelocity(b)) : 0.0f;
}

void Rigidbody2D::setAngularVelocity(float degreesPerSecond) {
  if (const b2BodyId b = bodyOf(*this); B2_IS_NON_NULL(b)) b2Body_SetAngularVelocity(b, glm::radians(degreesPerSecond));
}

// Mass stays in scene terms (density x square units), so forces scale like lengths.
void Rigidbody2D::addForce(glm::vec2 force) {
  // The last argument wakes the body; Box2D ignores a force on a sleeping one.
  if (const b2BodyId b = bodyOf(*this); B2_IS_NON_NULL(b)) b2Body_ApplyForceToCenter(b, detail::toB2(force), true);
}

// Changes a dynamic body's velocity at once by impulse / mass: (4, 0) on a mass of 2 adds 2 units
// per second along x.
void Rigidbody2D::addImpulse(glm::vec2 impulse) {
  if (const b2BodyId b = bodyOf(*this); B2_IS_NON_NULL(b))
    b2Body_ApplyLinearImpulseToCenter(b, detail::toB2(impulse), true);
}

float Rigidbody2D::mass() const {
  const b2BodyId b = bodyOf(*this);
  return B2_IS_NON_NULL(b) ? b2Body_GetMass(b) : 0.0f;
}

bool Rigidbody2D::isAwake() const {
  const b2BodyId b = bodyOf(*this);
  return B2_IS_NON_NULL(b) && b2Body_IsAwake(b);
}

void Rigidbody2D::wakeUp() {
  if (const b2BodyId b = bodyOf(*this); B2_IS_NON_NULL(b)) b2Body_SetAwake(b, true);
}

// A sleeping body still counts as simulated; a disabled one does not.
bool Rigidbody2D::simulated() const {
  const b2BodyId b = bodyOf(*this);
  return B2_IS_NON_NULL(b) && b2Body_IsEnabled(b);
}

void Rigidbody2D::applySettings() {
  if (PhysicsSystem* s = PhysicsSystem::current()) s->world2d().applySettings(*this);
}

void Rigidbody2D::onActivate() {
  if (PhysicsSystem* s = PhysicsSystem::current()) s->world2d().activationChanged(*this);
}

void Rigidbody2D::onDeactivate() {
  if (PhysicsSystem* s = PhysicsSystem::current()) s->world2d().activationChanged(*this);
}

}  // namespace fp
