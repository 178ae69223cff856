#include "platform/render/CameraFollow.h"

#include <cmath>

#include "platform/time/Time.h"

namespace fp {

void CameraFollow::onFrame() {
  GameObject* t = target.get();
  if (!t) return;
  glm::vec3 pos = transform().position();
  const glm::vec3 goal = t->transform().position() + offset;
  // Exponential approach: 95% of the gap is closed after `smoothing` seconds at any frame rate.
  const float dt = Time::deltaTime();
  const float k = smoothing <= 0.0f ? 1.0f : 1.0f - std::exp(-3.0f * dt / smoothing);
  if (followX) pos.x += (goal.x - pos.x) * k;
  if (followY) pos.y += (goal.y - pos.y) * k;
  transform().setPosition(pos);
}

}  // namespace fp
