/*
 * Locks the controls of a reveal mask and starts its growth when its turn in the flow has come. It
 * keeps no state of its own, because repeated calls read everything from the mask and its
 * predecessor.
 */
#include "puzzle/MaskRelease.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/SceneUtil.h"
#include "props/DirectionChanger.h"
#include "puzzle/AlphaMaskObject.h"
#include "puzzle/MovePinObject.h"

namespace fp {

void releaseMask(GameObject* entry, bool open) {
  auto* m = entry ? entry->getComponent<AlphaMaskObject>() : nullptr;
  if (!m) return;
  // Both locks apply whatever `open` says; a locked gate ignores presses and stops sliding where
  // it is.
  if (m->movingPin)
    if (auto* gate = m->movingPin->getComponent<MovePinObject>(); gate && gate->isActive) gate->isActive = false;
  if (m->changeDirectionObj)
    if (auto* sw = m->changeDirectionObj->getComponent<DirectionChanger>(); sw && sw->isActive) sw->isActive = false;
  if (m->previousMakObject) {
    auto* prev = m->previousMakObject->getComponent<AlphaMaskObject>();
    // The inactive test makes this a one-time start: once shown, the mask is not started again
    // from here.
    if (prev && prev->flowDone && open && !entry->activeInHierarchy()) {
      show(entry);
      m->CheckMaskScale();
    }
  }
  // Has no such test, so it repeats on every open call and relies on CheckMaskScale not restarting
  // an identical growth.
  if (m->isFirstObject && open) {
    show(entry);
    m->CheckMaskScale();
  }
}

}  // namespace fp
