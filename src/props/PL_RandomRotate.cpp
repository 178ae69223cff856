/*
 * Keeps an object turning smoothly towards random orientations. A repeating timer replaces
 * rotTarget, and each frame blends the current rotation a little way towards whatever the target
 * is then.
 */
#include "props/PL_RandomRotate.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/data/ComponentType.h"
#include "platform/log/Log.h"
#include "platform/random/Random.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"

namespace fp {

glm::quat randomOrientation() {
  // Shoemake's method: three uniform numbers give a uniform point on the unit 3-sphere.
  const float u1 = random::range(0.0f, 1.0f);
  const float u2 = random::range(0.0f, 1.0f) * 2.0f * std::numbers::pi_v<float>;
  const float u3 = random::range(0.0f, 1.0f) * 2.0f * std::numbers::pi_v<float>;
  const float a = std::sqrt(1.0f - u1), b = std::sqrt(u1);
  // glm's constructor takes w first. The squares add up to (1 - u1) + u1 = 1, so normalizing only
  // removes rounding error.
  return glm::normalize(glm::quat(b * std::cos(u3), a * std::sin(u2), a * std::cos(u2), b * std::sin(u3)));
}

void PL_RandomRotate::describe(ComponentType<PL_RandomRotate>& t) {
  t.field("rotTarget", &PL_RandomRotate::rotTarget)
      .field("rotateEverySecond", &PL_RandomRotate::rotateEverySecond)
      .method("randomRot", &PL_RandomRotate::randomRot);
}

void PL_RandomRotate::onFirstFrame() {
  rotTarget = randomOrientation();
  // A repeat interval of zero or less is refused; the target drawn above then stays, and the
  // object simply settles on it.
  if (rotateEverySecond <= 0.0f) {
    log::warn("PL_RandomRotate on '{}': rotateEverySecond {} is not above 0; keeping one target",
              gameObject().name(), rotateEverySecond);
    return;
  }
  invokeRepeating("randomRot", 0.0f, rotateEverySecond, [this] { randomRot(); });
}

void PL_RandomRotate::randomRot() { rotTarget = randomOrientation(); }

void PL_RandomRotate::onFrame() {
  // The share of the remaining turn covered this frame: 0.02 s covers 2 percent. Clamping keeps a
  // frame longer than 1 s from overshooting the target.
  const float t = std::clamp(Time::deltaTime(), 0.0f, 1.0f);
  const glm::quat from = transform().rotation();
  // The shorter way round: q and -q are the same orientation.
  const glm::quat to = glm::dot(from, rotTarget) < 0.0f ? -rotTarget : rotTarget;
  // A straight blend of two unit quaternions comes out shorter than 1, so it is normalized before
  // use.
  transform().setRotation(glm::normalize(from * (1.0f - t) + to * t));
}

}  // namespace fp
