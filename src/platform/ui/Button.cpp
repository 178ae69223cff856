/*
 * Counts a click and calls the listeners when a press is released over an interactable button;
 * Click() can also be called directly.
 */
#include "platform/ui/Button.h"

#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"

namespace fp {

bool Button::Click() {
  if (!IsInteractable()) return false;
  ++clicks_;
  log::debug("ui: click '{}'", gameObject().path());
  onClick.invoke();
  return true;
}

void Button::pointerUp(glm::vec2 screen, bool inside) {
  // Read first, because the base class clears the pressed flag.
  const bool wasPressed = isPressed();
  Selectable::pointerUp(screen, inside);
  if (wasPressed && inside) Click();
}

}  // namespace fp
