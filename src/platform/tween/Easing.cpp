/*
 * Computes eased values with one switch over the curve type, where each case works on the distance
 * from start to end and adds the start last. The bounce and elastic families have helpers of their
 * own, and a table ties each type to its name for lookups both ways. Nothing is stored between
 * calls. Back, elastic and spring curves leave the range between start and end on the way, so
 * callers must accept values outside it.
 */
#include "platform/tween/Easing.h"

#include <array>
#include <cmath>
#include <numbers>

namespace fp {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

float bounceOut(float s, float e, float v) {
  e -= s;
  if (v < 1 / 2.75f) return e * (7.5625f * v * v) + s;
  if (v < 2 / 2.75f) {
    v -= 1.5f / 2.75f;
    return e * (7.5625f * v * v + 0.75f) + s;
  }
  if (v < 2.5f / 2.75f) {
    v -= 2.25f / 2.75f;
    return e * (7.5625f * v * v + 0.9375f) + s;
  }
  v -= 2.625f / 2.75f;
  return e * (7.5625f * v * v + 0.984375f) + s;
}

// The out curve mirrored in both time and value: at v = 0 bounceOut gives the whole distance,
// which leaves the start.
float bounceIn(float s, float e, float v) {
  const float d = e - s;
  return d - bounceOut(0, d, 1 - v) + s;
}

// A sine whose swing grows as 2^(10(v - 1)). The shift `q` is a quarter of the period `p`, which
// puts the sine at -1 for v = 1, so the curve arrives at the end. At v = 0 the formula would leave
// a small remainder, hence the exact returns at both ends.
float elasticIn(float s, float e, float v) {
  const float d = e - s;
  if (v <= 0) return s;
  if (v >= 1) return e;
  const float p = 0.3f, a = d, q = p / 4;
  v -= 1;
  return -(a * std::pow(2.0f, 10 * v) * std::sin((v - q) * (2 * kPi) / p)) + s;
}

// The same sine dying away around the end value. From 0 to 10 it shoots past to about 13.5 at v =
// 0.15, where the sine is 1 and the power is 2^-1.5, or 0.354.
float elasticOut(float s, float e, float v) {
  const float d = e - s;
  if (v <= 0) return s;
  if (v >= 1) return e;
  const float p = 0.3f, a = d, q = p / 4;
  return a * std::pow(2.0f, -10 * v) * std::sin((v - q) * (2 * kPi) / p) + d + s;
}

float elasticInOut(float s, float e, float v) {
  const float d = e - s;
  if (v <= 0) return s;
  if (v >= 1) return e;
  const float p = 0.3f * 1.5f, a = d, q = p / 4;
  // Doubling gives each half a range of one. The halves meet midway: at v = 0.5 the second gives
  // -0.5d + d, which is 0.5d above the start.
  v *= 2;
  if (v < 1) {
    v -= 1;
    return -0.5f * (a * std::pow(2.0f, 10 * v) * std::sin((v - q) * (2 * kPi) / p)) + s;
  }
  v -= 1;
  return a * std::pow(2.0f, -10 * v) * std::sin((v - q) * (2 * kPi) / p) * 0.5f + d + s;
}

struct Named {
  EaseType type;
  std::string_view name;
};

// Both lookups search this table, so a new EaseType needs an entry here as well as a case in
// ease(). Without the entry its name is not found, and easeName() calls it linear.
constexpr std::array kNames{
    Named{EaseType::linear, "linear"},           Named{EaseType::spring, "spring"},
    Named{EaseType::easeInQuad, "easeInQuad"},   Named{EaseType::easeOutQuad, "easeOutQuad"},
    Named{EaseType::easeInOutQuad, "easeInOutQuad"}, Named{EaseType::easeInCubic, "easeInCubic"},
    Named{EaseType::easeOutCubic, "easeOutCubic"}, Named{EaseType::easeInOutCubic, "easeInOutCubic"},
    Named{EaseType::easeInQuart, "easeInQuart"}, Named{EaseType::easeOutQuart, "easeOutQuart"},
    Named{EaseType::easeInOutQuart, "easeInOutQuart"}, Named{EaseType::easeInQuint, "easeInQuint"},
    Named{EaseType::easeOutQuint, "easeOutQuint"}, Named{EaseType::easeInOutQuint, "easeInOutQuint"},
    Named{EaseType::easeInSine, "easeInSine"},   Named{EaseType::easeOutSine, "easeOutSine"},
    Named{EaseType::easeInOutSine, "easeInOutSine"}, Named{EaseType::easeInExpo, "easeInExpo"},
    Named{EaseType::easeOutExpo, "easeOutExpo"}, Named{EaseType::easeInOutExpo, "easeInOutExpo"},
    Named{EaseType::easeInCirc, "easeInCirc"},   Named{EaseType::easeOutCirc, "easeOutCirc"},
    Named{EaseType::easeInOutCirc, "easeInOutCirc"}, Named{EaseType::easeInBounce, "easeInBounce"},
    Named{EaseType::easeOutBounce, "easeOutBounce"}, Named{EaseType::easeInOutBounce, "easeInOutBounce"},
    Named{EaseType::easeInBack, "easeInBack"},   Named{EaseType::easeOutBack, "easeOutBack"},
    Named{EaseType::easeInOutBack, "easeInOutBack"}, Named{EaseType::easeInElastic, "easeInElastic"},
    Named{EaseType::easeOutElastic, "easeOutElastic"}, Named{EaseType::easeInOutElastic, "easeInOutElastic"},
};

}  // namespace

// The swing halves with every 0.1 of v, and one full wobble takes 0.3. An amount of 1 gives about
// 0.59 at v = 0.075 and under 0.001 at v = 1.
float punch(float amount, float v) {
  if (v <= 0) return 0;
  return amount * std::pow(2.0f, -10 * v) * std::sin(2 * kPi * v / 0.3f);
}

float ease(EaseType type, float s, float e, float v) {
  const float d = e - s;
  switch (type) {
    case EaseType::linear: return s + d * v;
    case EaseType::spring: {
      // The sine term fades to nothing as v nears 1, which leaves exactly 1 there. v must not
      // exceed 1: a negative base with the power 2.2 gives NaN.
      const float f = (std::sin(v * kPi * (0.2f + 2.5f * v * v * v)) * std::pow(1.0f - v, 2.2f) + v) *
                      (1.0f + 1.2f * (1.0f - v));
      return s + d * f;
    }
    case EaseType::easeInQuad: return d * v * v + s;
    // At v = 0.5 this is 0.75 of the way: -0.5 × -1.5.
    case EaseType::easeOutQuad: return -d * v * (v - 2) + s;
    // The in-out curves double v and switch formula at 1. Here v = 0.75 becomes 1.5, then 0.5, and
    // the result is 0.875 of the way.
    case EaseType::easeInOutQuad: {
      v *= 2;
      if (v < 1) return d / 2 * v * v + s;
      v -= 1;
      return -d / 2 * (v * (v - 2) - 1) + s;
    }
    case EaseType::easeInCubic: return d * v * v * v + s;
    case EaseType::easeOutCubic: v -= 1; return d * (v * v * v + 1) + s;
    case EaseType::easeInOutCubic: {
      v *= 2;
      if (v < 1) return d / 2 * v * v * v + s;
      // Shifting by 2 makes v run from -1 to 0, so the cube rises from -1 and adding 2 starts this
      // half at the midpoint.
      v -= 2;
      return d / 2 * (v * v * v + 2) + s;
    }
    case EaseType::easeInQuart: return d * v * v * v * v + s;
    // An even power loses the sign of the shifted v, so this is negated where the cubic and
    // quintic cases are not.
    case EaseType::easeOutQuart: v -= 1; return -d * (v * v * v * v - 1) + s;
    case EaseType::easeInOutQuart: {
      v *= 2;
      if (v < 1) return d / 2 * v * v * v * v + s;
      v -= 2;
      return -d / 2 * (v * v * v * v - 2) + s;
    }
    case EaseType::easeInQuint: return d * v * v * v * v * v + s;
    case EaseType::easeOutQuint: v -= 1; return d * (v * v * v * v * v + 1) + s;
    case EaseType::easeInOutQuint: {
      v *= 2;
      if (v < 1) return d / 2 * v * v * v * v * v + s;
      v -= 2;
      return d / 2 * (v * v * v * v * v + 2) + s;
    }
    case EaseType::easeInSine: return -d * std::cos(v * (kPi / 2)) + d + s;
    case EaseType::easeOutSine: return d * std::sin(v * (kPi / 2)) + s;
    case EaseType::easeInOutSine: return -d / 2 * (std::cos(kPi * v) - 1) + s;
    // The power is still 2^-10 at v = 0, about 0.001 of the distance, so the start is returned as
    // it is. The out curve has the same gap at v = 1.
    case EaseType::easeInExpo: return v <= 0 ? s : d * std::pow(2.0f, 10 * (v - 1)) + s;
    case EaseType::easeOutExpo: return v >= 1 ? e : d * (-std::pow(2.0f, -10 * v) + 1) + s;
    case EaseType::easeInOutExpo: {
      if (v <= 0) return s;
      if (v >= 1) return e;
      v *= 2;
      if (v < 1) return d / 2 * std::pow(2.0f, 10 * (v - 1)) + s;
      v -= 1;
      return d / 2 * (-std::pow(2.0f, -10 * v) + 2) + s;
    }
    // The max keeps a v slightly over 1 from giving the square root a negative number, and so NaN.
    case EaseType::easeInCirc: return -d * (std::sqrt(std::max(0.0f, 1 - v * v)) - 1) + s;
    case EaseType::easeOutCirc: v -= 1; return d * std::sqrt(std::max(0.0f, 1 - v * v)) + s;
    case EaseType::easeInOutCirc: {
      v *= 2;
      if (v < 1) return -d / 2 * (std::sqrt(std::max(0.0f, 1 - v * v)) - 1) + s;
      v -= 2;
      return d / 2 * (std::sqrt(std::max(0.0f, 1 - v * v)) + 1) + s;
    }
    case EaseType::easeInBounce: return bounceIn(s, e, v);
    case EaseType::easeOutBounce: return bounceOut(s, e, v);
    case EaseType::easeInOutBounce:
      // Both halves play over the full distance and are then halved; the second is lifted by half
      // the distance to join the first.
      if (v < 0.5f) return bounceIn(0, d, v * 2) * 0.5f + s;
      return bounceOut(0, d, v * 2 - 1) * 0.5f + d * 0.5f + s;
    case EaseType::easeInBack: {
      const float k = 1.70158f;
      // The bracket is negative until v is about 0.63, so the value first dips below the start, by
      // at most a tenth of the distance.
      return d * v * v * ((k + 1) * v - k) + s;
    }
    case EaseType::easeOutBack: {
      const float k = 1.70158f;
      v -= 1;
      return d * (v * v * ((k + 1) * v + k) + 1) + s;
    }
    case EaseType::easeInOutBack: {
      // Each half covers only half the distance, so the larger factor keeps the dip near a tenth
      // of the whole.
      const float k = 1.70158f * 1.525f;
      v *= 2;
      if (v < 1) return d / 2 * (v * v * ((k + 1) * v - k)) + s;
      v -= 2;
      return d / 2 * (v * v * ((k + 1) * v + k) + 2) + s;
    }
    case EaseType::easeInElastic: return elasticIn(s, e, v);
    case EaseType::easeOutElastic: return elasticOut(s, e, v);
    case EaseType::easeInOutElastic: return elasticInOut(s, e, v);
  }
  // Reached only by a value outside the enum, which is treated as linear.
  return s + d * v;
}

// The match is exact, case included.
std::optional<EaseType> easeFromName(std::string_view name) {
  for (const Named& n : kNames)
    if (n.name == name) return n.type;
  return std::nullopt;
}

std::string_view easeName(EaseType type) {
  for (const Named& n : kNames)
    if (n.type == type) return n.name;
  return "linear";
}

}  // namespace fp
