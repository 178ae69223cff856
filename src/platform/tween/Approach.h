#pragma once
// The approach step of moving pins and gates: each frame the object covers a fixed fraction of
// what is left of the way to its target, in its parent's space, times the time scale.

#include <glm/glm.hpp>

#include "platform/time/Time.h"

namespace fp {

inline glm::vec3 approach(const glm::vec3& current, const glm::vec3& target, float fraction) {
  return current + (target - current) * (fraction * Time::timeScale());
}

}  // namespace fp
