/*
 * Ties the physics worlds to an engine. installPhysics() creates the system once and hands it the
 * components that already exist; componentAdded() and componentRemoved() then sort each component
 * by type into the 2D or the 3D world. gCurrent caches the system for static callers and is
 * checked against the running engine at each lookup. The physics step advances the 2D world alone.
 */
#include "platform/physics/PhysicsSystem.h"

#include "platform/jobs/TaskSystem.h"
#include "platform/log/Log.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Collider3D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/detail/World2D.h"
#include "platform/physics/detail/World3D.h"

namespace fp {
namespace {
PhysicsSystem* gCurrent = nullptr;
int gDefaultWorkers = 0;
}

PhysicsSystem::PhysicsSystem(Engine& engine, int workers)
    : world2d_(std::make_unique<World2D>(workers)), world3d_(std::make_unique<World3D>()), engine_(&engine) {
  gCurrent = this;
}

// Another system may have become current in the meantime, so only its own pointer is cleared.
// Without this, current() would read engine_ from a destroyed system.
PhysicsSystem::~PhysicsSystem() {
  if (gCurrent == this) gCurrent = nullptr;
}

PhysicsSystem* PhysicsSystem::current() {
  // The system belongs to the running engine; a test's next engine brings its own.
  if (gCurrent && gCurrent->engine_ == Engine::current()) return gCurrent;
  // A null result is cached too but never accepted above, so a system installed later is found on
  // the next call.
  Engine* e = Engine::current();
  gCurrent = e ? e->system<PhysicsSystem>() : nullptr;
  return gCurrent;
}

void PhysicsSystem::physicsStep(float fixedDelta) { world2d_->step(fixedDelta); }

void PhysicsSystem::componentAdded(Component& c) {
  if (auto* rb = dynamic_cast<Rigidbody2D*>(&c))
    world2d_->add(*rb);
  else if (auto* col = dynamic_cast<Collider2D*>(&c))
    world2d_->add(*col);
  else if (auto* c3 = dynamic_cast<Collider3D*>(&c))
    world3d_->add(*c3);
}

void PhysicsSystem::componentRemoved(Component& c) {
  if (auto* rb = dynamic_cast<Rigidbody2D*>(&c))
    world2d_->remove(*rb);
  else if (auto* col = dynamic_cast<Collider2D*>(&c))
    world2d_->remove(*col);
  else if (auto* c3 = dynamic_cast<Collider3D*>(&c))
    world3d_->remove(*c3);
}

PhysicsSystem& installPhysics(Engine& engine) {
  // A second call returns here before any worker count is read, so the count is fixed by the first
  // install.
  if (auto* s = engine.system<PhysicsSystem>()) return *s;
  const int workers = engine.physicsWorkers > 0 ? engine.physicsWorkers : defaultPhysicsWorkers();
  PhysicsSystem& s = engine.addSystem<PhysicsSystem>(engine, workers);
  log::info("physics: the 2D world steps on {} worker{}", s.world2d().workerCount(),
            s.world2d().workerCount() == 1 ? " (serial)" : "s");
  // These components existed before the system did, so it was not told of them when they were
  // added.
  for (Component* c : engine.findAll<Component>(true)) s.componentAdded(*c);
  return s;
}

int defaultPhysicsWorkers() { return gDefaultWorkers > 0 ? gDefaultWorkers : TaskSystem::defaultWorkerCount(); }

// A negative count is stored as 0 and so also means the machine's default.
void setDefaultPhysicsWorkers(int workers) { gDefaultWorkers = workers > 0 ? workers : 0; }

}  // namespace fp
