#pragma once
// The easing set: Penner's equations under their usual names, plus spring.
// ease(type, start, end, v) maps the elapsed fraction v in 0..1 to a value from start to end.

#include <optional>
#include <string_view>

namespace fp {

enum class EaseType {
  linear,
  spring,
  easeInQuad, easeOutQuad, easeInOutQuad,
  easeInCubic, easeOutCubic, easeInOutCubic,
  easeInQuart, easeOutQuart, easeInOutQuart,
  easeInQuint, easeOutQuint, easeInOutQuint,
  easeInSine, easeOutSine, easeInOutSine,
  easeInExpo, easeOutExpo, easeInOutExpo,
  easeInCirc, easeOutCirc, easeInOutCirc,
  easeInBounce, easeOutBounce, easeInOutBounce,
  easeInBack, easeOutBack, easeInOutBack,
  easeInElastic, easeOutElastic, easeInOutElastic,
};

float ease(EaseType type, float start, float end, float v);

// By the names above ("easeOutExpo"); nullopt for an unknown name.
std::optional<EaseType> easeFromName(std::string_view name);
std::string_view easeName(EaseType type);

// The punch curve: amount × 2^(−10 v) × sin(2π v / 0.3); 0 at v = 0, near 0 at v = 1.
float punch(float amount, float v);

}  // namespace fp
