/*
 * A press only flips the gate's state and swaps the objects that go with it; the sliding happens
 * frame by frame in onFrame, which steers towards whichever end the open flag names. A press
 * during a slide therefore turns the gate round from where it stands.
 */
#include "puzzle/MovePinObject.h"

#include "core/LevelOutcome.h"
#include "platform/data/ComponentType.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneUtil.h"
#include "puzzle/ApproachStep.h"
#include "core/AudioManager.h"

namespace fp {
namespace {

constexpr float kGateFraction = 0.15f;

void setAll(const std::vector<GameObject*>& list, bool shown) {
  for (GameObject* o : list) setShown(o, shown);
}

}  // namespace

void MovePinObject::describe(ComponentType<MovePinObject>& t) {
  t.field("isActive", &MovePinObject::isActive)
      .field("pullPos", &MovePinObject::pullPos)
      .field("openObjects", &MovePinObject::openObjects)
      .field("closeObjects", &MovePinObject::closeObjects)
      .field("open", &MovePinObject::open)
      .field("close", &MovePinObject::close);
}

// onPress goes by close, so setting it here makes the first press open the gate.
void MovePinObject::onFirstFrame() {
  close = true;
  isActive = true;
}

void MovePinObject::onPress(const PointerEvent&) {
  // Leaving before PlayerActed means that a press on a frozen gate does not count as a player
  // action.
  if (!isActive) return;
  LevelOutcome::PlayerActed(&gameObject());
  if (LevelOutcome* gm = LevelOutcome::current()) {
    if (isShown(gm->tutorial(4))) hide(gm->tutorial(4));
    if (isShown(gm->tutorial(11))) hide(gm->tutorial(11));
  }
  if (close) {
    open = true;
    close = false;
  } else {
    open = false;
    close = true;
  }
  AudioManager::PlayEffect(sfx::gate);
  setAll(openObjects, open);
  setAll(closeObjects, !open);
}

void MovePinObject::onFrame() {
  if (!isActive) return;
  Transform& t = transform();
  approachStep(t, {open ? pullPos : 0.0f, t.localPosition().y}, kGateFraction);
}

}  // namespace fp
