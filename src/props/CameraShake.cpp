/*
 * Writes the camera's local position every frame, either a random offset from rest or rest itself.
 * Rest is read again on each activation, so the camera should be in place before this is enabled.
 */
#include "props/CameraShake.h"

#include "platform/data/ComponentType.h"
#include "platform/random/Random.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"

namespace fp {

void CameraShake::describe(ComponentType<CameraShake>& t) {
  t.field("camTransform", &CameraShake::camTransform)
      .field("shakeDuration", &CameraShake::shakeDuration)
      .field("shakeAmount", &CameraShake::shakeAmount)
      .field("decreaseFactor", &CameraShake::decreaseFactor);
}

void CameraShake::onCreate() {
  if (!camTransform) camTransform = &gameObject();
}

void CameraShake::onActivate() {
  if (!camTransform) camTransform = &gameObject();
  originalPos = camTransform->transform().localPosition();
}

void CameraShake::onFrame() {
  Transform& cam = camTransform->transform();
  if (shakeDuration > 0) {
    cam.setLocalPosition(originalPos + insideUnitSphere() * shakeAmount);
    // With decreaseFactor 2, a shakeDuration of 0.5 runs out in 0.25 seconds.
    shakeDuration -= Time::deltaTime() * decreaseFactor;
  } else {
    shakeDuration = 0;
    cam.setLocalPosition(originalPos);
  }
}

glm::vec3 CameraShake::insideUnitSphere() {
  std::uniform_real_distribution<float> d(-1.0f, 1.0f);
  // Points in the cube's corners are drawn again, which keeps the spread even and the length at
  // most 1, so shakeAmount is the true limit.
  for (;;) {
    glm::vec3 p{d(random::engine()), d(random::engine()), d(random::engine())};
    if (glm::dot(p, p) <= 1.0f) return p;
  }
}

}  // namespace fp
