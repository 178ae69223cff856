/*
 * Reports each press to LevelOutcome first, whatever the level, then lets the selected level pick
 * the one-time opening or the toggle. Both update the flags before turning the valve through
 * turnTo. The opening then releases the masks, while the toggle swaps the pictures and object
 * lists.
 */
#include "puzzle/ValveOpen.h"

#include "core/GameData.h"
#include "core/LevelOutcome.h"
#include "platform/data/ComponentType.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneUtil.h"
#include "platform/tween/Tween.h"
#include "puzzle/AlphaMaskObject.h"
#include "core/AudioManager.h"
#include "puzzle/MaskRelease.h"

namespace fp {
namespace {

void setAll(const std::vector<GameObject*>& list, bool shown) {
  for (GameObject* o : list) setShown(o, shown);
}

}  // namespace

void ValveOpen::describe(ComponentType<ValveOpen>& t) {
  t.field("objectsToEnable", &ValveOpen::objectsToEnable)
      .field("open", &ValveOpen::open)
      .field("close", &ValveOpen::close)
      .field("canOpen", &ValveOpen::canOpen)
      .field("valveObjLeft", &ValveOpen::valveObjLeft)
      .field("valveObjRight", &ValveOpen::valveObjRight)
      .field("changeAnimOnClick", &ValveOpen::changeAnimOnClick)
      .field("openObjects", &ValveOpen::openObjects)
      .field("closeObjects", &ValveOpen::closeObjects);
}

void ValveOpen::onPress(const PointerEvent&) {
  LevelOutcome::PlayerActed(&gameObject());
  const int level = GameData::GetSelectedLevel();
  if (level == 37 && close && canOpen) openOnce();
  if (level == 27 || level == 28 || level == 29) toggle();
}

void ValveOpen::openOnce() {
  open = true;
  // This alone stops a second opening, since close keeps its value here.
  canOpen = false;
  AudioManager::PlayEffect(sfx::valve);
  turnTo(60);
  for (GameObject* entry : objectsToEnable) releaseMask(entry, open);
}

void ValveOpen::toggle() {
  AudioManager::PlayEffect(sfx::valve);
  // Only close picks the branch; open is set to its opposite, so the two differ after each toggle
  // even if they started equal.
  if (close) {
    open = true;
    close = false;
    turnTo(60);
  } else {
    open = false;
    close = true;
    turnTo(0);
  }
  setShown(valveObjLeft, !open);
  setShown(valveObjRight, open);
  setAll(openObjects, !open);
  setAll(closeObjects, open);
}

// The angle is a target, not a step: 60 then 0 brings the valve back.
void ValveOpen::turnTo(float degrees) {
  TweenArgs a;
  a.z = degrees;
  a.time = 0.5f;
  a.easetype = EaseType::linear;
  Tween::rotateTo(gameObject(), a);
}

}  // namespace fp
