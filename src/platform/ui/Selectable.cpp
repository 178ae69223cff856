/*
 * Tracks whether a control is held and refreshes its graphic's tint every frame, with disabled
 * taking precedence over pressed.
 */
#include "platform/ui/Selectable.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/Graphic.h"

namespace fp {

Graphic* Selectable::graphic() const {
  return targetGraphic ? targetGraphic : gameObject().getComponent<Graphic>();
}

void Selectable::pointerDown(glm::vec2) { pressed_ = true; }

void Selectable::pointerUp(glm::vec2, bool) { pressed_ = false; }

void Selectable::onFrame() {
  if (Graphic* g = graphic())
    g->tint = !IsInteractable() ? disabledColor : pressed_ ? pressedColor : normalColor;
}

// Otherwise a control hidden while held would come back looking pressed.
void Selectable::onDeactivate() { pressed_ = false; }

}  // namespace fp
