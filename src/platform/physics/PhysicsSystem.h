#pragma once
// The engine system that runs the 2D world and holds the 3D ray world. One per engine; the
// facades (Physics2D, Physics3D) reach the system of the running engine.

#include <memory>

#include "platform/scene/Engine.h"

namespace fp {

class World2D;
class World3D;

class PhysicsSystem : public System {
 public:
  // `workers`: threads the 2D world steps on, this one included (1 = serial).
  PhysicsSystem(Engine& engine, int workers);
  ~PhysicsSystem() override;

  // The system of the running engine; null when none is installed.
  static PhysicsSystem* current();

  World2D& world2d() { return *world2d_; }
  World3D& world3d() { return *world3d_; }

  void physicsStep(float fixedDelta) override;
  void componentAdded(Component& c) override;
  void componentRemoved(Component& c) override;

 private:
  std::unique_ptr<World2D> world2d_;
  std::unique_ptr<World3D> world3d_;
  Engine* engine_;
};

// Adds the physics system to `engine` (once) and takes in the colliders and bodies already live.
// Its world steps on engine.physicsWorkers threads, or defaultPhysicsWorkers() if that is 0.
PhysicsSystem& installPhysics(Engine& engine);

// The worker count for engines that ask for none: what setDefaultPhysicsWorkers() set (the
// executable's --workers), else the machine's default (cores - 1, at most 4).
int defaultPhysicsWorkers();
void setDefaultPhysicsWorkers(int workers);  // 0 goes back to the machine's default

}  // namespace fp
