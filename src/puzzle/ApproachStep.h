#pragma once
// The per-frame approach step of pins and gates: the local position covers min(1, f x time
// scale) of what is left of the way to (tx, ty); depth is reset to 0. Geometric, so a pin never
// snaps onto its target, and frame-rate dependent by design.

#include <algorithm>

#include <glm/glm.hpp>

#include "platform/scene/Transform.h"
#include "platform/time/Time.h"

namespace fp {

inline void approachStep(Transform& t, glm::vec2 target, float fraction) {
  const float k = std::min(1.0f, fraction * Time::timeScale());
  const glm::vec3 p = t.localPosition();
  t.setLocalPosition({p.x + (target.x - p.x) * k, p.y + (target.y - p.y) * k, 0.0f});
}

}  // namespace fp
