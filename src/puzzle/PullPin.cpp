/*
 * Each press flips the pin between open and close, and onFrame turns those flags into motion,
 * stepping local y towards a target while x is kept. Lock pins choose the target and the pace.
 * Their state is read again each frame, so a pin held back by a shut lock speeds up once that lock
 * opens. Flow segments are polled from the same loop, directly or by delayed calls, until their
 * predecessors report flowDone.
 */
#include "puzzle/PullPin.h"

#include <glm/glm.hpp>

#include "core/LevelOutcome.h"
#include "platform/audio/AudioSource.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneUtil.h"
#include "puzzle/ApproachStep.h"
#include "core/AudioManager.h"
#include "puzzle/ObjectMaskScript.h"

namespace fp {
namespace {

constexpr float kFast = 0.2f;
constexpr float kBlocked = 0.01f;
constexpr float kHome = 0.5f;
// Being squared, it allows 0.00001 units of distance, and x and z count as well as y.
constexpr float kRestTolerance = 1e-10f;  // squared distance counted as "at rest"

// A segment without a mask or without a lastObject gives false, so the checks below do not show
// it.
bool predecessorDone(GameObject* segment) {
  auto* mask = segment ? segment->getComponent<ObjectMaskScript>() : nullptr;
  auto* last = mask && mask->lastObject ? mask->lastObject->getComponent<ObjectMaskScript>() : nullptr;
  return last && last->flowDone;
}

}  // namespace

void PullPin::describe(ComponentType<PullPin>& t) {
  registerEnum<PinType>({{"openType", PinType::openType}, {"pullType", PinType::pullType}});
  t.field("pinType", &PullPin::pinType)
      .field("hitSound", &PullPin::hitSound)
      .field("objectsToEnable", &PullPin::objectsToEnable)
      .field("lockPinObjects", &PullPin::lockPinObjects)
      .field("open", &PullPin::open)
      .field("close", &PullPin::close)
      .field("hit", &PullPin::hit)
      .field("openPos", &PullPin::openPos)
      .field("pullPos", &PullPin::pullPos)
      .field("raycastPos", &PullPin::raycastPos)
      .field("laserLength", &PullPin::laserLength)
      .field("canPull", &PullPin::canPull)
      .field("particle", &PullPin::particle)
      .method("CheckToOpen", &PullPin::CheckToOpen)
      .method("CheckToOpenAfterFlow", &PullPin::CheckToOpenAfterFlow)
      .method("Close", &PullPin::Close);
}

void PullPin::onFirstFrame() {
  AudioSource = gameObject().getComponent<fp::AudioSource>();
  rb2D = gameObject().getComponent<Rigidbody2D>();
  // Whatever the scene says, the first press must find the pin shut to take the opening branch.
  close = true;
}

void PullPin::onPress(const PointerEvent&) {
  // Comes before the rest test, so a press refused while the pin slides home is still reported.
  LevelOutcome::PlayerActed(&gameObject());
  const bool atRest = glm::dot(transform().localPosition(), transform().localPosition()) < kRestTolerance;
  if (close && atRest) {
    open = true;
    close = false;
    const bool blocked = lockedByShutPin();
    AudioManager::PlayEffect(blocked ? sfx::pinBlocked : sfx::pinSlide);
    if (!blocked && !objectsToEnable.empty()) AudioManager::PlayEffect(sfx::pour);
  } else {
    open = false;
    close = true;
  }
}

void PullPin::onFrame() {
  Transform& t = transform();
  if (open) {
    if (canPull) approachStep(t, {t.localPosition().x, pullPos}, kFast);
    // Each lock makes its own step within the frame: two open locks move the pin twice, and
    // canPull adds one more step before them.
    for (GameObject* lockObj : lockPinObjects) {
      auto* lock = lockObj ? lockObj->getComponent<PullPin>() : nullptr;
      if (lock && lock->open) {
        approachStep(t, {t.localPosition().x, pullPos}, kFast);
        showReadySegments();
      } else {
        approachStep(t, {t.localPosition().x, pullPos}, kBlocked);
        // Asked for again on later frames while the lock stays shut, so a predecessor that
        // finishes late is still noticed.
        if (!objectsToEnable.empty()) invoke("CheckToOpenAfterFlow", 0.2f, [this] { CheckToOpenAfterFlow(); });
      }
    }
    if (lockPinObjects.empty()) {
      if (!objectsToEnable.empty()) invoke("CheckToOpen", 0.2f, [this] { CheckToOpen(); });
      approachStep(t, {t.localPosition().x, openPos}, kFast);
    }
  }
  if (close) {
    approachStep(t, {t.localPosition().x, 0.0f}, kHome);
    t.setLocalEulerAngles({0, 0, 0});
  }
}

bool PullPin::lockedByShutPin() const {
  for (GameObject* lockObj : lockPinObjects) {
    auto* lock = lockObj ? lockObj->getComponent<PullPin>() : nullptr;
    // An entry that is null or carries no PullPin counts as shut, as in onFrame; an empty list
    // locks nothing.
    if (!(lock && lock->open)) return true;
  }
  return false;
}

void PullPin::showReadySegments() {
  for (GameObject* segment : objectsToEnable)
    if (predecessorDone(segment)) show(segment);
}

void PullPin::CheckToOpen() {
  // The pin may have been shut during the 0.2 seconds since this call was asked for.
  if (open) showReadySegments();
}

void PullPin::CheckToOpenAfterFlow() {
  if (open) showReadySegments();
}

}  // namespace fp
