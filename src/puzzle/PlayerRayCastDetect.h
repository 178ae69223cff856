#pragma once
// The cart's forward sensor. Every physics step it casts a 3D ray from its position along its
// own +x axis, `distance` world units long, over every layer but 8, and reacts to the name of
// the first object hit: "stones", "spiderCollider", "l2Pin", "CharacterCollider" and
// "level_11_Collider" (exact, case-sensitive). Stopping the carrier (the nearest ObjectMovement
// on this object or above it) is what makes the tool-choice controller show its options.

#include "platform/scene/Component.h"

namespace fp {

template <class T> class ComponentType;
class Camera;

class PlayerRayCastDetect : public Component {
 public:
  float distance = 6.0f;      // world units
  float currentValue = 0.0f;  // the camera's orthographic size during the level-11 zoom

  static constexpr int kUnseenLayer = 8;

  static void describe(ComponentType<PlayerRayCastDetect>& t);

  void onPhysicsStep() override;

 private:
  void tweenOnUpdateCallBack(float newValue);
  void stopCarrier();
  void zoomOut();
  Camera* zoomCamera() const;
};

}  // namespace fp
