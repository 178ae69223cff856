/*
 * Sets the panel to its resting place before tweening from above, so an interrupted slide cannot
 * shift where it lands.
 */
#include "pages/PopUpSlideIn.h"

#include "platform/scene/GameObject.h"
#include "platform/tween/Tween.h"

namespace fp {

void slideInPopUp(GameObject* popUp) {
  if (!popUp) return;
  Tween::stop(*popUp, TweenKind::move);
  popUp->transform().setLocalPosition({0, 0, 0});
  Tween::moveFrom(*popUp, {.y = 1000.0f, .time = 0.4f, .easetype = EaseType::spring, .isLocal = true});
}

}  // namespace fp
