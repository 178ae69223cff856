/*
 * Sorts a curve's keys by time, then finds the two keys around a given time by binary search and
 * blends their values.
 */
#include "platform/render/AnimationCurve.h"

#include <algorithm>
#include <cmath>

namespace fp {

AnimationCurve::AnimationCurve(std::vector<Key> k, bool loop_, bool smooth_)
    : keys(std::move(k)), loop(loop_), smooth(smooth_) {
  std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
}

float AnimationCurve::duration() const { return keys.empty() ? 0.0f : keys.back().time - keys.front().time; }

float AnimationCurve::evaluate(float time) const {
  if (keys.empty()) return 0.0f;
  if (keys.size() == 1) return keys[0].value;
  const float start = keys.front().time;
  const float span = duration();
  // The second fmod brings negative times into range: with keys from 0 to 2, time -0.5 becomes
  // 1.5. A zero span would give NaN.
  if (loop && span > 0.0f) time = start + std::fmod(std::fmod(time - start, span) + span, span);
  if (time <= start) return keys.front().value;
  if (time >= keys.back().time) return keys.back().value;
  // The returns above guarantee a key on each side, so `hi - 1` is valid.
  auto hi = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Key& k) { return t < k.time; });
  auto lo = hi - 1;
  const float gap = hi->time - lo->time;
  float f = gap > 0.0f ? (time - lo->time) / gap : 1.0f;
  if (smooth) f = f * f * (3.0f - 2.0f * f);
  return lo->value + (hi->value - lo->value) * f;
}

}  // namespace fp
