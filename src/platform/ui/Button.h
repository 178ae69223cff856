#pragma once
// A button: a press that goes up over it calls its click listeners, in the order added, when it
// is interactable. Listeners come from code (onClick.add) or from scene files, which bind an
// operation of a component by name with an optional int or string argument ("LoadLevel", 3).

#include <string>

#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace fp {

template <class T> class ComponentType;

class Button : public Selectable {
 public:
  UiEvent<> onClick;

  // Its scene-file fields (defined with the registrations in UiComponents.cpp).
  static void describe(ComponentType<Button>& t);
  // Clicks as a tap would: nothing when not interactable. Returns whether it clicked.
  bool Click();
  // The same, for bound calls (which take no result).
  void ClickFromScene() { Click(); }
  int clickCount() const { return clicks_; }

  void pointerUp(glm::vec2 screen, bool inside) override;

 private:
  int clicks_ = 0;
};

}  // namespace fp
