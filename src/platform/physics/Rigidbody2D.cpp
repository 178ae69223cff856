#include "platform/physics/Rigidbody2D.h"

#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/detail/Units.h"
#include "platform/physics/detail/World2D.h"

namespace fp {
namespace {

// A body added this frame enters the world now, so a spawner can set its velocity at once.
b2Body* bodyOf(const Rigidbody2D& rb) {
  PhysicsSystem* s = PhysicsSystem::current();
  if (!s) return nullptr;
  s->world2d().flushPending();
  return s->world2d().bodyOf(rb);
}

}  // namespace

glm::vec2 Rigidbody2D::velocity() const {
  const b2Body* b = bodyOf(*this);
  return b ? detail::fromB2(b->GetLinearVelocity()) : glm::vec2(0.0f);
}

void Rigidbody2D::setVelocity(glm::vec2 v) {
  if (b2Body* b = bodyOf(*this)) b->SetLinearVelocity(detail::toB2(v));
}

float Rigidbody2D::angularVelocity() const {
  const b2Body* b = bodyOf(*this);
  return b ? glm::degrees(b->GetAngularVelocity()) : 0.0f;
}

void Rigidbody2D::setAngularVelocity(float degreesPerSecond) {
  if (b2Body* b = bodyOf(*this)) b->SetAngularVelocity(glm::radians(degreesPerSecond));
}

// Mass stays in scene terms (density x square units), so forces scale like lengths.
void Rigidbody2D::addForce(glm::vec2 force) {
  if (b2Body* b = bodyOf(*this)) b->ApplyForceToCenter(detail::toB2(force), true);
}

void Rigidbody2D::addImpulse(glm::vec2 impulse) {
  if (b2Body* b = bodyOf(*this)) b->ApplyLinearImpulseToCenter(detail::toB2(impulse), true);
}

float Rigidbody2D::mass() const {
  const b2Body* b = bodyOf(*this);
  return b ? b->GetMass() : 0.0f;
}

bool Rigidbody2D::isAwake() const {
  const b2Body* b = bodyOf(*this);
  return b && b->IsAwake();
}

void Rigidbody2D::wakeUp() {
  if (b2Body* b = bodyOf(*this)) b->SetAwake(true);
}

bool Rigidbody2D::simulated() const {
  const b2Body* b = bodyOf(*this);
  return b && b->IsEnabled();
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
