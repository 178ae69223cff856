#pragma once
// The mining cart of the tool-choice levels: it waits 2 s after each activation, then drives
// along its own x axis at the cruising speed until its sensor stops it. The pins and the
// tool-choice controller send it on with Move; a cart sent on before it reaches its stop marker
// drives past the marker.
// On a won level it rolls out (RollOut): it speeds up to kRollOutSpeed and nothing stops it.

#include <vector>

#include "platform/scene/Component.h"

namespace fp {

template <class T> class ComponentType;

class ObjectMovement : public Component {
 public:
  std::vector<GameObject*> wheels;  // spun 200 degrees a second, clockwise, while isMoving
  float speed = 0.0f;               // units per second; the scene value is the cruising speed
  float startSpeed = 0.0f;          // taken from speed on each activation
  bool isMoving = false;
  bool isStop = false;

  static constexpr float kRollOutSpeed = 9.0f;         // units per second
  static constexpr float kRollOutAcceleration = 8.0f;  // units per second, per second

  static void describe(ComponentType<ObjectMovement>& t);

  // Sends the cart on at the cruising speed, past its stop marker if it has not reached it yet.
  void Move();
  bool sentOn() const { return sentOn_; }
  // Stops a moving cart and asks the level's tool-choice controller for its options; a cart
  // that is not moving is left alone.
  void Stop();
  // The level is won: drive on, faster and faster, out of the frame; the sensor no longer stops it.
  void RollOut();
  bool rollingOut() const { return rollingOut_; }

  void onActivate() override;
  void onFrame() override;

 private:
  void StartMove();
  bool rollingOut_ = false;
  bool sentOn_ = false;
};

}  // namespace fp
