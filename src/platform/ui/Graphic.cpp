/*
 * Steps a graphic's alpha fade once per frame and combines its colour with the tint; a fade runs
 * while fadeTime_ is above zero.
 */
#include "platform/ui/Graphic.h"

#include <algorithm>

#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"
#include "platform/ui/Canvas.h"

namespace fp {

void Graphic::CrossFadeAlpha(float target, float seconds, bool ignoreTimeScale) {
  if (seconds <= 0.0f) {
    color.a = target;
    fadeTime_ = 0.0f;
    return;
  }
  // Starts at the current alpha, so a fade interrupted at 0.4 continues from there without a jump.
  fadeFrom_ = color.a;
  fadeTo_ = target;
  fadeTime_ = seconds;
  fadeElapsed_ = 0.0f;
  fadeUnscaled_ = ignoreTimeScale;
}

Color Graphic::drawColor() const {
  return {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a};
}

Canvas* Graphic::canvas() const { return gameObject().getComponentInParent<Canvas>(true); }

void Graphic::onFrame() {
  if (fadeTime_ <= 0.0f) return;
  fadeElapsed_ += fadeUnscaled_ ? Time::unscaledDeltaTime() : Time::deltaTime();
  // Capped so a long frame cannot overshoot the target.
  const float t = std::min(fadeElapsed_ / fadeTime_, 1.0f);
  color.a = fadeFrom_ + (fadeTo_ - fadeFrom_) * t;
  if (t >= 1.0f) fadeTime_ = 0.0f;
}

}  // namespace fp
