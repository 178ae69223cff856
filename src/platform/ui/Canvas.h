#pragma once
// The root of a UI: its objects are laid out in screen space over whatever the cameras drew.
//
// The canvas is designed for the 1080x1920 portrait frame. On another screen shape it keeps the
// whole design frame visible: one design px is scaleFactor() screen px, the smaller of the two
// screen-to-design ratios, and the canvas grows in the other direction, so anchored objects
// follow the edges of the real screen (see RectTransform.h for the layout rules).
//
// Drawing order is the hierarchy's: a parent before its children, earlier siblings first; a
// touch goes to the topmost graphic under it that is a raycast target. Hidden objects neither
// draw nor catch touches. A canvas below another canvas is a root of its own.

#include <glm/glm.hpp>

#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "platform/ui/UiPass.h"

namespace fp {

template <class T> class ComponentType;

class GameObject;
class Graphic;
class Selectable;

class Canvas : public Component {
 public:
  glm::vec2 referenceResolution{1080.0f, 1920.0f};
  // Canvases draw in rising order and take touches in falling order.
  int sortingOrder = 0;

  // Its scene-file fields (defined with the registrations in UiComponents.cpp).
  static void describe(ComponentType<Canvas>& t);
  // Screen px per design px.
  float scaleFactor() const;
  // The canvas' own size in design px (at least the reference resolution on each side).
  glm::vec2 size() const;

  // Where an object under this canvas sits on the screen; an empty rect for other objects.
  ScreenRect rectOf(const GameObject& object) const;
  // Screen px per design px for an object, its own and its parents' scales included.
  float pixelScaleOf(const GameObject& object) const;
  // Design px (y down, 1080x1920 frame) to screen px and back, through the real screen size.
  static glm::vec2 designToScreen(glm::vec2 design);
  static glm::vec2 screenToDesign(glm::vec2 screen);

  // The topmost raycast target under `screen` (screen px), or null.
  Graphic* raycast(glm::vec2 screen) const;
  // Appends this canvas' quads in drawing order.
  void buildPass(UiPass& list) const;

  // Touches, in screen px. pointerDown returns true when the canvas takes the press (something
  // of it lies under the pointer), so the world behind does not get it.
  bool pointerDown(glm::vec2 screen);
  void pointerMove(glm::vec2 screen);
  // True when this canvas had the press.
  bool pointerUp(glm::vec2 screen);
  // The control held down, or null.
  Selectable* pressed() const { return pressed_.get(); }

  void onDeactivate() override;

  // Layout state of one object while the hierarchy is walked (defined in the .cpp).
  struct Frame;

 private:
  Frame rootFrame() const;
  bool frameOf(const GameObject& object, Frame& out) const;
  ScreenRect toScreen(const Frame& f) const;
  template <class Visit> void walk(const GameObject& o, const Frame& f, Visit&& visit) const;

  Handle<Selectable> pressed_;
};

}  // namespace fp
