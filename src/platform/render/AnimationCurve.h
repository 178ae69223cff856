#pragma once
// A value over time through keys, linearly between them (or smoothly when smooth is set).
// Before the first key it holds the first value; after the last it holds the last, or starts
// again from the first key's time when loop is set.

#include <vector>

namespace fp {

class AnimationCurve {
 public:
  struct Key {
    float time = 0;
    float value = 0;
  };
  AnimationCurve() = default;
  AnimationCurve(std::vector<Key> keys, bool loop = false, bool smooth = false);

  std::vector<Key> keys;  // sorted by time (the constructor sorts; keep them sorted)
  bool loop = false;
  bool smooth = false;  // smoothstep between keys instead of a straight line

  float evaluate(float time) const;
  float duration() const;  // last key's time minus the first's
};

}  // namespace fp
