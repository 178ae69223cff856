#pragma once
// A slider: a value between minValue and maxValue set by a press or a drag along its rectangle
// (left to right). The fill and handle objects, when set, follow the value through their anchors.

#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace fp {

template <class T> class ComponentType;

class GameObject;

class Slider : public Selectable {
 public:
  float minValue = 0.0f;
  float maxValue = 1.0f;
  bool wholeNumbers = false;
  // Stretched from the left edge to the value (its RectTransform's anchorMax.x); may be null.
  GameObject* fillRect = nullptr;
  // Moved to the value (its anchors' x); may be null.
  GameObject* handleRect = nullptr;
  UiEvent<float> onValueChanged;

  // Its scene-file fields (defined with the registrations in UiComponents.cpp).
  static void describe(ComponentType<Slider>& t);
  float value() const { return value_; }
  // Clamps (and rounds with wholeNumbers), then calls onValueChanged when the value changed.
  void setValue(float v);
  // The same without calling the listeners.
  void setValueWithoutNotify(float v);
  // 0..1 between min and max.
  float normalizedValue() const;
  void setNormalizedValue(float t);

  void pointerDown(glm::vec2 screen) override;
  void pointerMove(glm::vec2 screen) override;
  void onActivate() override;

 private:
  float clampValue(float v) const;
  void follow(glm::vec2 screen);
  void updateVisuals();

  float value_ = 0.0f;
};

}  // namespace fp
