#pragma once
// Jolts the camera while shakeDuration (seconds) is above 0, then puts it back exactly at its
// rest position. Others start a shake by writing shakeDuration and shakeAmount on the first
// active CameraShake. While enabled it holds the camera's local position at rest between
// shakes; disable it on a camera something else moves.

#include <random>

#include <glm/glm.hpp>

#include "platform/scene/Component.h"

namespace fp {

template <class T> class ComponentType;

class CameraShake : public Component {
 public:
  GameObject* camTransform = nullptr;  // what is shaken; this object when left empty
  float shakeDuration = 0.0f;          // seconds left; 0 = resting
  float shakeAmount = 0.7f;            // world units: largest distance from rest
  float decreaseFactor = 1.0f;         // run-down speed against frame time
  glm::vec3 originalPos{0.0f};         // rest (local) position, taken on activation

  static void describe(ComponentType<CameraShake>& t);

  void onCreate() override;
  void onActivate() override;
  void onFrame() override;

 private:
  glm::vec3 insideUnitSphere();
};

}  // namespace fp
