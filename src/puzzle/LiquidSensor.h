#pragma once
// An area that counts the liquid balls in it and, once `threshold` of them are in, freezes what
// stands there: the spider (SpiderController::SetFreezeAnimation, which counts towards the win)
// and/or the character (the status reaction with setCharStatus; a freeze loses the level). It
// decides once. This is how poured liquid decides a level: the player steers the balls with pins
// and props, and whichever pool fills first wins or loses.
//
// The balls counted are the active children of the objects in `liquids` (a LiquidGenarate's
// object, a LiquidSpawner's container) whose centres lie inside the box of `size` world units
// around this object, turned with it. Counting runs every physics step while the sensor is shown.
// An optional `gauge` shows the count: its local Y scale runs from 0 to its editor value as the
// count rises to the threshold.
//
// Poured liquid also ends a level that nothing has decided: once the player has acted and the
// balls it counts have poured, when all but a few stragglers (kStragglers of them) have come to
// rest or drained and stay so for kSettledSeconds, or at the latest kPouredSeconds after the
// player's last action, an undecided level is lost, the spider left alive. So no level waits for
// ever on ice that lies (or sloshes) where it decides nothing.

#include <vector>

#include <glm/glm.hpp>

#include "platform/scene/Component.h"

namespace fp {

template <class T> class ComponentType;

class LiquidSensor : public Component {
 public:
  enum class SetCharStatus { scare = 0, panic = 1, freeze = 2 };

  std::vector<GameObject*> liquids;
  glm::vec2 size{1.0f, 1.0f};  // world units
  int threshold = 12;
  GameObject* spiderAnimations = nullptr;     // carries a SpiderController
  GameObject* characterAnimations = nullptr;  // carries a CharacterController
  SetCharStatus setCharStatus = SetCharStatus::freeze;
  GameObject* gauge = nullptr;
  bool isDone = false;  // the sensor has decided

  static constexpr float kSettledSeconds = 1.5f;
  static constexpr float kPouredSeconds = 8.0f;
  // A ball slower than this (world units a second) lies still; the liquid has poured once a ball
  // is kPouredDistance (world units) from where it lay when the player first acted.
  static constexpr float kStillSpeed = 0.3f;
  static constexpr float kPouredDistance = 1.0f;
  static constexpr float kStragglers = 0.2f;    // of the balls, that may still roll

  static void describe(ComponentType<LiquidSensor>& t);

  // Balls inside the area now.
  int CountBalls() const;

  void onFirstFrame() override;
  void onPhysicsStep() override;

 private:
  void decide(int count);
  void watchSettling();

  float gaugeFull_ = 1.0f;
  bool poured_ = false;
  std::vector<glm::vec2> restedAt_;  // each ball's place when the player first acted
  float stillFor_ = 0.0f;
};

}  // namespace fp
