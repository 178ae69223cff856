/*
 * Flips a channel's direction on each accepted tap and scrolls the arrow's texture. onPress takes
 * left as the current state, rewrites the four flags as opposing pairs, turns the arrow and swaps
 * which object list is shown. onFrame does not look at isActive, so the arrow keeps scrolling
 * while the switch is locked.
 */
#include "props/DirectionChanger.h"

#include "core/LevelOutcome.h"
#include "platform/data/ComponentType.h"
#include "platform/render/Renderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneUtil.h"
#include "platform/time/Time.h"
#include "core/AudioManager.h"

namespace fp {
namespace {

void setAll(const std::vector<GameObject*>& list, bool shown) {
  for (GameObject* o : list) setShown(o, shown);
}

}  // namespace

void DirectionChanger::describe(ComponentType<DirectionChanger>& t) {
  t.field("directionArrow", &DirectionChanger::directionArrow)
      .field("isActive", &DirectionChanger::isActive)
      .field("changeAnimOnClick", &DirectionChanger::changeAnimOnClick)
      .field("left", &DirectionChanger::left)
      .field("right", &DirectionChanger::right)
      .field("open", &DirectionChanger::open)
      .field("close", &DirectionChanger::close)
      .field("openObjects", &DirectionChanger::openObjects)
      .field("closeObjects", &DirectionChanger::closeObjects)
      .field("materialIndex", &DirectionChanger::materialIndex)
      .field("uvAnimationRate", &DirectionChanger::uvAnimationRate)
      .field("textureName", &DirectionChanger::textureName)
      .field("uvOffset", &DirectionChanger::uvOffset);
}

// Overwrites any value isActive was loaded with.
void DirectionChanger::onFirstFrame() { isActive = true; }

void DirectionChanger::onPress(const PointerEvent&) {
  if (!isActive) return;
  LevelOutcome::PlayerActed(&gameObject());
  if (LevelOutcome* gm = LevelOutcome::current()) {
    if (isShown(gm->tutorial(16))) hide(gm->tutorial(16));
    if (isShown(gm->tutorial(19))) hide(gm->tutorial(19));
  }
  AudioManager::PlayEffect(sfx::toggle);
  // Only left decides the next state. From left = false, toRight is false, giving left and open
  // with the arrow at 0 degrees; the next tap finds left true and gives right and close at 180.
  const bool toRight = left;
  left = !toRight;
  right = toRight;
  open = !toRight;
  close = toRight;
  if (directionArrow) directionArrow->transform().setLocalEulerAngles({0, 0, toRight ? 180.0f : 0.0f});
  // Hide first, then show, so an object listed in both ends up shown.
  if (toRight) {
    setAll(openObjects, false);
    setAll(closeObjects, true);
  } else {
    setAll(openObjects, true);
    setAll(closeObjects, false);
  }
}

void DirectionChanger::onFrame() {
  uvOffset += uvAnimationRate * Time::deltaTime();
  Renderer* r = directionArrow ? directionArrow->getComponent<Renderer>() : nullptr;
  if (!r || !r->enabled()) return;
  // The negative test is needed because the cast to size_t below would turn -1 into a huge index.
  if (materialIndex < 0 || materialIndex >= static_cast<int>(r->materials.size())) return;
  r->materials[static_cast<size_t>(materialIndex)].setTextureOffset(textureName, uvOffset);
}

}  // namespace fp
