#pragma once
// Layout data of a UI object: where its rectangle sits in its parent's rectangle.
//
// UI space is design pixels (the 1080x1920 frame), y up, like the world. The anchors are points
// of the parent's rectangle (0..1, from its bottom left); equal anchors pin the object to one
// point with a fixed size, different anchors stretch it with the parent. The pivot (0..1, from
// the object's bottom left) is the point that sits at the object's position: the position is the
// Transform's local position (x, y), measured from the anchors' reference point, so tweens that
// move a UI object (a pop-up sliding in from local y = 1000) move it in design pixels.
// Local scale scales the object and its children about the pivot. Rotation is partly applied: a
// turn about z turns the object's pictures about their centres (not its children's places, not
// its touch area); a turn about x or y narrows the rectangle as a flat card turning would.
//
// An object under a canvas without a RectTransform fills its parent's rectangle.

#include <glm/glm.hpp>

#include "platform/scene/Component.h"

namespace fp {

template <class T> class ComponentType;

class RectTransform : public Component {
 public:
  glm::vec2 anchorMin{0.5f, 0.5f};
  glm::vec2 anchorMax{0.5f, 0.5f};
  glm::vec2 pivot{0.5f, 0.5f};
  // Design px added to the anchors' span: the size itself when the anchors meet.
  glm::vec2 sizeDelta{100.0f, 100.0f};

  // Its scene-file fields (defined with the registrations in UiComponents.cpp).
  static void describe(ComponentType<RectTransform>& t);
  // The position in design px (the Transform's local x and y).
  glm::vec2 anchoredPosition() const;
  void setAnchoredPosition(glm::vec2 p);

  // Anchors at one point of the parent with a fixed size.
  void pin(glm::vec2 anchor, glm::vec2 size, glm::vec2 position = {0.0f, 0.0f});
  // Fills the parent, inset by `inset` design px on every side.
  void stretch(float inset = 0.0f);
};

}  // namespace fp
