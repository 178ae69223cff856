/*
 * Maps a pointer's x along the slider's rectangle to a value and shows that value through the fill
 * and handle anchors. Presses and drags go through follow to setValue, which notifies listeners;
 * activation takes the silent path.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace fp {

float Slider::clampValue(float v) const {
  // Sorted because std::clamp needs lo <= hi, while minValue may exceed maxValue.
  const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  v = std::clamp(v, lo, hi);
  if (wholeNumbers) v = std::round(v);
  return v;
}

void Slider::setValue(float v) {
  const float old = value_;
  setValueWithoutNotify(v);
  // Compares the clamped value, so dragging on past an end does not notify again.
  if (value_ != old) onValueChanged.invoke(value_);
}

void Slider::setValueWithoutNotify(float v) {
  value_ = clampValue(v);
  updateVisuals();
}

float Slider::normalizedValue() const {
  // An empty range would divide by zero.
  if (maxValue == minValue) return 0.0f;
  return std::clamp((value_ - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::setNormalizedValue(float t) { setValue(minValue + (maxValue - minValue) * t); }

void Slider::follow(glm::vec2 screen) {
  if (!IsInteractable()) return;
  Canvas* c = gameObject().getComponentInParent<Canvas>(true);
  if (!c) return;
  const ScreenRect r = c->rectOf(gameObject());
  if (r.w <= 0) return;
  // With r.x = 100 and r.w = 200, a touch at x = 150 gives 0.25.
  setNormalizedValue(std::clamp((screen.x - r.x) / r.w, 0.0f, 1.0f));
}

void Slider::pointerDown(glm::vec2 screen) {
  Selectable::pointerDown(screen);
  follow(screen);
}

void Slider::pointerMove(glm::vec2 screen) {
  if (isPressed()) follow(screen);
}

// Reapplies the current limits and moves the visuals to match.
void Slider::onActivate() { setValueWithoutNotify(value_); }

void Slider::updateVisuals() {
  const float t = normalizedValue();
  if (fillRect)
    if (auto* rt = fillRect->getComponent<RectTransform>()) {
      rt->anchorMin.x = 0.0f;
      rt->anchorMax.x = t;
    }
  if (handleRect)
    if (auto* rt = handleRect->getComponent<RectTransform>()) rt->anchorMin.x = rt->anchorMax.x = t;
}

}  // namespace fp
