#pragma once
// Tweens: animate a position, scale, rotation or a plain value of a scene object.
//
//   Tween::scaleTo(mask, {.x = 25, .y = 25, .time = 1,
//                         .onUpdate = {"tweenOnUpdateCallBack", this, [this](float) { ... }}});
//
// The rules the game leans on:
//  - Starting a move, scale, rotate or punch tween on an object where one of the same kind runs drops
//    the new one when all its parameters equal the running one's; otherwise the running one
//    stops. So a tween started every frame runs once. Value tweens never conflict.
//  - A "from" tween sets the object to the given start at once (before its delay) and animates
//    back to the value it had. Axes not given keep their current value.
//  - A "to" tween takes its start when its delay ends.
//  - A tween on a hidden object neither advances (delay included) nor calls back.
//  - Rotations turn each Euler angle by the shorter arc.
//  - Callbacks carry the method name they stand for; the name is part of the parameters.
//  - Scale tweens work on the local scale; move and rotate in world space unless isLocal.

#include <functional>
#include <optional>
#include <string>

#include <glm/glm.hpp>

#include "platform/scene/Handle.h"
#include "platform/tween/Easing.h"

namespace fp {

class Component;
class GameObject;

enum class LoopType { none, loop, pingPong };

// A callback by method name on a target component. The value is the tweened value for value
// tweens and the eased fraction for the others.
struct TweenCallback {
  std::string name;
  Component* target = nullptr;
  std::function<void(float)> fn;
  LifetimeWatch watch;

  TweenCallback() = default;
  TweenCallback(std::string n, Component* t, std::function<void(float)> f);
  TweenCallback(std::string n, Component* t, std::function<void()> f);
  explicit operator bool() const { return static_cast<bool>(fn); }
  // Calls back unless the target has been destroyed.
  void operator()(float value) const;
  bool sameAs(const TweenCallback& o) const { return name == o.name && target == o.target && !fn == !o.fn; }
};

struct TweenArgs {
  std::optional<float> x{}, y{}, z{};  // the end (the start for "from" tweens); unset axes keep theirs
  float time = 1.0f;             // seconds
  float delay = 0.0f;            // seconds
  EaseType easetype = EaseType::linear;
  LoopType looptype = LoopType::none;
  bool isLocal = false;          // move and rotate in the parent's space
  bool ignoreTimeScale = false;  // run on real time (fades of paused pages)
  TweenCallback onUpdate{};
  TweenCallback onComplete{};    // runs once when a non-looping tween ends

  bool sameAs(const TweenArgs& o) const;
};

// A punch writes the scale too but is a kind of its own: a wobble may run on top of a grow.
enum class TweenKind { move, scale, rotate, punch, value };

class Tween {
 public:
  static void moveTo(GameObject& o, TweenArgs args);
  static void moveFrom(GameObject& o, TweenArgs args);
  static void scaleTo(GameObject& o, TweenArgs args);
  static void scaleFrom(GameObject& o, TweenArgs args);
  // Euler angles in degrees.
  static void rotateTo(GameObject& o, TweenArgs args);
  static void rotateFrom(GameObject& o, TweenArgs args);
  // Jolts the local scale by `amount` and wobbles back to where it was.
  static void punchScale(GameObject& o, glm::vec3 amount, TweenArgs args);
  // Tweens a plain value from `from` to `to`, reporting each step through args.onUpdate.
  static void valueTo(GameObject& o, float from, float to, TweenArgs args);

  static void stop(GameObject& o);
  static void stop(GameObject& o, TweenKind kind);
  // Tweens on the object, those waiting for their delay included.
  static int count(const GameObject& o);
  static bool isTweening(const GameObject& o) { return count(o) > 0; }
};

}  // namespace fp
