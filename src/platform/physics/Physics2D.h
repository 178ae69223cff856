#pragma once
// The 2D physics world of the running engine, as game code reaches it (installPhysics adds the
// world to an engine). Every call is harmless without an installed world: queries find nothing,
// gravity reads (0, -9.8).
//
// Units: scene units (1 unit = 100 design pixels), seconds, degrees. The world steps at the
// engine's fixed step (Time::fixedDeltaTime, 0.02 s) in the engine's physics phase; contacts and
// trigger entries of a step are delivered right after it.
//
// Layers: each collider is on its object's layer (0..31). Two colliders touch only if the layer
// matrix lets their layers collide; every pair collides by default.

#include <cstdint>
#include <functional>
#include <vector>

#include <glm/glm.hpp>

#include "platform/physics/RaycastHit2D.h"

namespace fp {

class Collider2D;

struct Physics2D {
  static constexpr std::uint32_t kAllLayers = 0xffffffffu;

  static glm::vec2 gravity();  // units / s^2
  static void setGravity(glm::vec2 g);

  // The first collider crossed by the ray from `origin` along `direction` (need not be unit
  // length) within `distance`, on a layer in `layerMask`. A collider that contains the origin is
  // not hit. Triggers are hit unless `hitTriggers` is false.
  static RaycastHit2D raycast(glm::vec2 origin, glm::vec2 direction, float distance,
                              std::uint32_t layerMask = kAllLayers, bool hitTriggers = true);
  // Every collider containing the world point, on a layer in `layerMask` (triggers included).
  static std::vector<Collider2D*> overlapPoint(glm::vec2 point, std::uint32_t layerMask = kAllLayers);

  static void setLayerCollision(int layerA, int layerB, bool collide);
  static bool layersCollide(int layerA, int layerB);

  // Solver iterations per step (8 and 3 by default).
  static void setIterations(int velocity, int position);
  // Runs one step of `dt` seconds now, with its contact hooks (benchmarks and tools; the engine
  // steps the world by itself).
  static void step(float dt);
  // Box2D metres per scene unit, for logs of benchmarks and tools.
  static float metresPerUnit();
  // Bodies in the world, and Box2D contacts (touching or not) of the last step.
  static int bodyCount();
  static int contactCount();
  // Threads the world may step on, the stepping one included; 0 without a world.
  static int workerCount();
  // Threads the last step ran on: 1 while fewer bodies are awake than the point where the
  // workers pay, or while the world has fewer workers than pay at all; else all of them
  // (setParallelFromAwake; 0 makes every step use them all, however many there are).
  static int stepWorkerCount();
  // Where the workers start to pay on the liquid workload (bench_physics, BM_LiquidStepPouring):
  // one thread wins up to 3,000 balls; four tie with it at 5,000 and win at 8,000 on a loaded
  // machine, and win from 5,000 on a quiet one. Two or three workers lose to one at every size.
  static constexpr int kParallelFromAwake = 4000;
  static constexpr int kFewestWorkersThatPay = 4;
  static void setParallelFromAwake(int bodies);
};

}  // namespace fp
