#pragma once
// What buttons and sliders share: the interactable switch and the tint of the graphic they drive
// (normal, pressed, disabled). A non-interactable control still catches touches (nothing behind
// it gets them) but does nothing.

#include <glm/glm.hpp>

#include "platform/scene/Camera.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace fp {

class Graphic;

class Selectable : public Component {
 public:
  bool interactable = true;
  // The graphic tinted by the control's state; the graphic on the same object when unset.
  Graphic* targetGraphic = nullptr;
  Color normalColor{1, 1, 1, 1};
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

  // Controls are interactable when their flag is set and they are active and enabled.
  bool IsInteractable() const { return interactable && isActiveAndEnabled(); }
  bool isPressed() const { return pressed_; }

  // The canvas drives these; `screen` is in screen pixels.
  virtual void pointerDown(glm::vec2 screen);
  virtual void pointerMove(glm::vec2 screen) {}
  // `inside`: the pointer went up over this control.
  virtual void pointerUp(glm::vec2 screen, bool inside);

  void onFrame() override;
  void onDeactivate() override;

 private:
  Graphic* graphic() const;
  bool pressed_ = false;
};

}  // namespace fp
