#pragma once
// The liquid particle spawner: pours copies of a liquid-ball template (see LiquidBall.h) from
// its object, downwards along the object's -Y with some spread. The shown one is reached
// through `instance` (set when it is activated, cleared when it is hidden). Spawn() starts it:
// a dynamic spawner keeps pouring `rate` balls a second until maxBalls are out; otherwise it
// drops one burst of `burst` balls at once.
// Balls become children of `container` (this object when empty).

#include <random>

#include "platform/scene/Component.h"

namespace fp {

template <class T> class ComponentType;

class LiquidSpawner : public Component {
 public:
  static LiquidSpawner* instance;

  GameObject* liquidBall = nullptr;  // the template; keep it hidden
  GameObject* container = nullptr;   // optional
  bool dynamic = false;
  float rate = 60.0f;       // balls per second while pouring
  int burst = 50;           // balls of a one-off spawn
  int maxBalls = 300;       // a dynamic spawner stops here
  float speed = 2.0f;       // world units per second, initial
  float spreadDegrees = 10.0f;
  float width = 0.2f;       // world units across the nozzle

  static void describe(ComponentType<LiquidSpawner>& t);

  void Spawn();
  void StopSpawn() { spawning_ = false; }
  bool isSpawning() const { return spawning_; }
  int spawnedCount() const { return spawned_; }

  void onActivate() override;
  void onDeactivate() override;
  void onFrame() override;
  void onDestroy() override;

 private:
  void emit(int count);

  bool spawning_ = false;
  int spawned_ = 0;
  float debt_ = 0;
};

}  // namespace fp
