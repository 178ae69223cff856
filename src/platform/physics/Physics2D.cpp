/*
 * Passes the static 2D physics calls on to the World2D of the engine that is running. The world is
 * looked up afresh in each call that needs it and its pointer is not kept, so a change of the
 * current system takes effect at the next call. Without a system, setters drop their values rather
 * than saving them for a later world.
 */
#include "platform/physics/Physics2D.h"

#include <algorithm>

#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/detail/Box2DUnits.h"
#include "platform/physics/detail/World2D.h"

namespace fp {
namespace {

World2D* world() {
  PhysicsSystem* s = PhysicsSystem::current();
  return s ? &s->world2d() : nullptr;
}

}  // namespace

glm::vec2 Physics2D::gravity() {
  World2D* w = world();
  return w ? w->gravity() : glm::vec2(0.0f, -9.8f);
}

void Physics2D::setGravity(glm::vec2 g) {
  if (World2D* w = world()) w->setGravity(g);
}

RaycastHit2D Physics2D::raycast(glm::vec2 origin, glm::vec2 direction, float distance, std::uint32_t layerMask,
                                bool hitTriggers) {
  World2D* w = world();
  return w ? w->raycast(origin, direction, distance, layerMask, hitTriggers) : RaycastHit2D{};
}

std::vector<Collider2D*> Physics2D::overlapPoint(glm::vec2 point, std::uint32_t layerMask) {
  std::vector<Collider2D*> out;
  if (World2D* w = world()) w->overlapPoint(point, layerMask, out);
  return out;
}

void Physics2D::setLayerCollision(int layerA, int layerB, bool collide) {
  if (World2D* w = world()) w->setLayerCollision(layerA, layerB, collide);
}

bool Physics2D::layersCollide(int layerA, int layerB) {
  World2D* w = world();
  // A missing world answers true, in line with a fresh layer matrix, where every pair collides.
  return !w || w->layersCollide(layerA, layerB);
}

void Physics2D::setIterations(int velocity, int position) {
  if (World2D* w = world()) w->setIterations(velocity, position);
}

void Physics2D::step(float dt) {
  if (World2D* w = world()) w->step(dt);
}

float Physics2D::metresPerUnit() { return detail::kMetresPerUnit; }

int Physics2D::bodyCount() {
  World2D* w = world();
  return w ? w->bodyCount() : 0;
}

int Physics2D::workerCount() {
  World2D* w = world();
  return w ? w->workerCount() : 0;
}

int Physics2D::stepWorkerCount() {
  World2D* w = world();
  return w ? w->stepWorkers() : 0;
}

void Physics2D::setParallelFromAwake(int bodies) {
  // Negative counts are clamped, so -5 is stored as 0, the value that makes every step use all the
  // workers.
  if (World2D* w = world()) w->parallelFromAwake = std::max(bodies, 0);
}

int Physics2D::contactCount() {
  World2D* w = world();
  return w ? w->contactCount() : 0;
}

}  // namespace fp
