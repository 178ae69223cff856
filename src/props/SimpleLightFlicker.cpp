/*
 * Sets a light's intensity from a looping curve each frame, with a ramp at the start. The codec
 * turns a scene's key list into the curve before the component runs.
 */
#include "props/SimpleLightFlicker.h"

#include <algorithm>

#include "platform/data/ComponentType.h"
#include "platform/render/Light2D.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"

namespace fp {

// The curve as scene files write it: a list of [time, value] keys.
template <> struct ValueCodec<AnimationCurve> {
  static constexpr bool kHasRefs = false;
  static bool read(const Json& value, AnimationCurve& out, LoadContext& ctx) {
    std::vector<glm::vec2> keys;
    // A malformed list returns before out is touched, so the earlier curve survives.
    if (!ValueCodec<std::vector<glm::vec2>>::read(value, keys, ctx)) return false;
    std::vector<AnimationCurve::Key> k;
    for (const glm::vec2& p : keys) k.push_back({p.x, p.y});
    // The list holds keys only, so loop and smooth are carried over from the curve being replaced.
    out = AnimationCurve(std::move(k), out.loop, out.smooth);
    return true;
  }
};

void SimpleLightFlicker::describe(ComponentType<SimpleLightFlicker>& t) {
  t.field("intensityCurve", &SimpleLightFlicker::intensityCurve)
      .field("speed", &SimpleLightFlicker::speed)
      .field("curveMultiplier", &SimpleLightFlicker::curveMultiplier)
      .field("fadeIn", &SimpleLightFlicker::fadeIn);
}

void SimpleLightFlicker::onFirstFrame() {
  ulight = gameObject().getComponent<Light2D>();
  // Time::time() keeps growing and would run past the last key without looping.
  intensityCurve.loop = true;
}

void SimpleLightFlicker::onFrame() {
  if (!ulight) return;
  const float t = Time::time() * speed;
  if (fadeIn > 1.0f) {
    ulight->intensity = intensityCurve.evaluate(t) * curveMultiplier;
    return;
  }
  // Half a unit per second: a 0.02 s frame adds 0.01, reaching full brightness after about 100
  // frames.
  fadeIn += Time::deltaTime() * 0.5f;
  ulight->intensity = intensityCurve.evaluate(t) * curveMultiplier * std::clamp(fadeIn, 0.0f, 1.0f);
}

}  // namespace fp
