/*
 * Pours balls either as one burst inside Spawn or as a stream that onFrame feeds while spawning_
 * is set. Both go through emit, which places each ball across the nozzle, gives it a velocity and
 * adds it to spawned_. That total is never reset, so it covers all pours of this spawner.
 */
#include "props/LiquidSpawner.h"

#include <algorithm>
#include <cmath>

#include "platform/data/ComponentType.h"
#include "platform/log/Log.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/random/Random.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"
#include "props/LiquidBall.h"

namespace fp {

LiquidSpawner* LiquidSpawner::instance = nullptr;

void LiquidSpawner::describe(ComponentType<LiquidSpawner>& t) {
  t.field("liquidBall", &LiquidSpawner::liquidBall)
      .field("container", &LiquidSpawner::container)
      .field("dynamic", &LiquidSpawner::dynamic)
      .field("rate", &LiquidSpawner::rate)
      .field("burst", &LiquidSpawner::burst)
      .field("maxBalls", &LiquidSpawner::maxBalls)
      .field("speed", &LiquidSpawner::speed)
      .field("spreadDegrees", &LiquidSpawner::spreadDegrees)
      .field("width", &LiquidSpawner::width)
      .method("Spawn", &LiquidSpawner::Spawn)
      .method("StopSpawn", &LiquidSpawner::StopSpawn);
}

// Published while shown: the game scene holds every level, hidden, and each liquid level may
// have its own spawner; the one of the level being played is the one Core starts.
void LiquidSpawner::onActivate() { instance = this; }

void LiquidSpawner::onDeactivate() {
  // Another spawner may have been activated before this one is hidden; the check keeps its entry
  // from being wiped.
  if (instance == this) instance = nullptr;
}

void LiquidSpawner::onDestroy() {
  if (instance == this) instance = nullptr;
}

// A dynamic spawner pours nothing here and starts on its next frame. A burst is not limited by
// maxBalls, though its balls count towards it.
void LiquidSpawner::Spawn() {
  if (!liquidBall) {
    log::warn("LiquidSpawner '{}': no ball template, nothing poured", gameObject().path());
    return;
  }
  if (dynamic) {
    spawning_ = true;
    return;
  }
  emit(burst);
}

void LiquidSpawner::onFrame() {
  if (!spawning_) return;
  // Collects fractions of a ball across frames so the rate holds at any frame rate. At 60 a second
  // and a frame of 0.025 s the debt is 1.5: one ball goes out, 0.5 is kept, and the next equal
  // frame pours two.
  debt_ += rate * Time::deltaTime();
  const int n = std::min(static_cast<int>(debt_), maxBalls - spawned_);
  // Takes off all whole balls, including those maxBalls held back, so only the fraction carries
  // over.
  debt_ -= static_cast<float>(static_cast<int>(debt_));
  if (n > 0) emit(n);
  if (spawned_ >= maxBalls) spawning_ = false;
}

void LiquidSpawner::emit(int count) {
  std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
  Transform& t = transform();
  const glm::vec3 down = -t.up();
  const glm::vec3 across = t.right();
  for (int i = 0; i < count; ++i) {
    const glm::vec3 at = t.position() + across * (unit(random::engine()) * width * 0.5f);
    GameObject& ball = copyLiquidBall(*liquidBall, container ? container : &gameObject(), {at.x, at.y, 0.0f});
    const float a = glm::radians(unit(random::engine()) * spreadDegrees);
    // Turns the downward direction by a, which lies within spreadDegrees either way. With down (0,
    // -1) and a of 5 degrees, the ball leaves at about (0.087, -0.996), still of unit length, so
    // speed alone sets how fast it goes.
    const glm::vec2 dir{down.x * std::cos(a) - down.y * std::sin(a), down.x * std::sin(a) + down.y * std::cos(a)};
    if (auto* body = ball.getComponent<Rigidbody2D>()) body->setVelocity(dir * speed);
    ++spawned_;
  }
}

}  // namespace fp
