/*
 * Drives the cart by adding speed along its right axis every frame, whatever isMoving says, so a
 * halt needs speed set to zero. Activation parks the cruising speed in startSpeed, and StartMove,
 * Move and RollOut bring it back. Stop hands control to NewLevelManager::ShowOptions, whose tools
 * later call Move.
 */
#include "puzzle/ObjectMovement.h"

#include <algorithm>

#include "platform/data/ComponentType.h"
#include "platform/log/Log.h"
#include "platform/scene/Engine.h"
#include "platform/time/Time.h"
#include "puzzle/NewLevelManager.h"

namespace fp {

void ObjectMovement::describe(ComponentType<ObjectMovement>& t) {
  t.field("wheels", &ObjectMovement::wheels)
      .field("speed", &ObjectMovement::speed)
      .field("startSpeed", &ObjectMovement::startSpeed)
      .field("isMoving", &ObjectMovement::isMoving)
      .field("isStop", &ObjectMovement::isStop)
      .method("Move", &ObjectMovement::Move)
      .method("Stop", &ObjectMovement::Stop);
}

void ObjectMovement::onActivate() {
  sentOn_ = false;
  startSpeed = speed;
  speed = 0.0f;
  invoke("StartMove", 2.0f, [this] { StartMove(); });
}

void ObjectMovement::StartMove() {
  isMoving = true;
  isStop = false;
  speed = startSpeed;
}

void ObjectMovement::Move() {
  isMoving = true;
  sentOn_ = true;
  speed = startSpeed;
}

void ObjectMovement::RollOut() {
  rollingOut_ = true;
  isMoving = true;
  isStop = false;
  speed = std::max(speed, startSpeed);
}

void ObjectMovement::Stop() {
  // Repeated calls on a halted cart end here, so the options are requested once per halt.
  if (!isMoving || rollingOut_) return;
  speed = 0.0f;
  isMoving = false;
  isStop = true;
  log::debug("stop");
  if (Engine* e = engine())
    if (NewLevelManager* level = e->findFirst<NewLevelManager>()) level->ShowOptions();
}

void ObjectMovement::onFrame() {
  const float dt = Time::deltaTime();
  // From 3 units per second the limit of 9 is reached after 0.75 s.
  if (rollingOut_) speed = std::min(kRollOutSpeed, speed + kRollOutAcceleration * dt);
  Transform& t = transform();
  t.setPosition(t.position() + t.right() * (speed * dt));
  if (!isMoving) return;
  // Rolling out, the wheels spin with the speed.
  const float spin = rollingOut_ && startSpeed > 0.0f ? std::max(1.0f, speed / startSpeed) : 1.0f;
  for (GameObject* wheel : wheels)
    if (wheel) wheel->transform().rotate({0.0f, 0.0f, -200.0f * spin * dt});
}

}  // namespace fp
