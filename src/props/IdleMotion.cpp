/*
 * Moves one object by writing its local transform every frame from a clock and a base pose. The
 * first frame records the base, and most kinds compute the pose afresh from base and elapsed time,
 * so errors do not build up. Drift is the exception: its height is carried over from the previous
 * frame's position.
 */
#include "props/IdleMotion.h"

#include <algorithm>
#include <cmath>

#include "platform/data/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"

namespace fp {
namespace {
constexpr float kTwoPi = 6.2831853f;
}

void IdleMotion::describe(ComponentType<IdleMotion>& t) {
  registerEnum<Kind>({{"spin", Kind::spin},
                      {"bob", Kind::bob},
                      {"breathe", Kind::breathe},
                      {"sway", Kind::sway},
                      {"drift", Kind::drift},
                      {"twitch", Kind::twitch}});
  t.field("kind", &IdleMotion::kind)
      .field("amount", &IdleMotion::amount)
      .field("period", &IdleMotion::period)
      .field("speed", &IdleMotion::speed)
      .field("phase", &IdleMotion::phase)
      .field("top", &IdleMotion::top)
      .field("bottom", &IdleMotion::bottom);
}

void IdleMotion::onFirstFrame() {
  const Transform& t = transform();
  basePosition_ = t.localPosition();
  baseScale_ = t.localScale();
  baseAngle_ = t.localEulerAngles().z;
  started_ = true;
}

// Writes the base pose once and stops nothing: a later onFrame moves the object again, with
// elapsed_ running on. Before the first frame the base still holds its defaults, so writing it
// would throw the object to its parent's origin; hence the early return.
void IdleMotion::rest() {
  if (!started_) return;
  Transform& t = transform();
  t.setLocalPosition(basePosition_);
  t.setLocalScale(baseScale_);
  t.setLocalEulerAngles({0.0f, 0.0f, baseAngle_});
}

void IdleMotion::onFrame() {
  elapsed_ += Time::deltaTime();
  // The floor of 0.01 keeps a zero or negative period from dividing by zero or running backwards.
  // With period 2 and phase 0.25, the wave starts at its peak of 1.
  const float wave = std::sin(kTwoPi * (elapsed_ / std::max(period, 0.01f) + phase));
  Transform& t = transform();
  switch (kind) {
    case Kind::spin:
      // A positive speed turns clockwise. With base 0 and speed 90, five seconds give -450, which
      // fmod brings to -90.
      t.setLocalEulerAngles({0.0f, 0.0f, std::fmod(baseAngle_ - speed * elapsed_, 360.0f)});
      break;
    case Kind::bob:
      t.setLocalPosition(basePosition_ + glm::vec3{0.0f, amount * wave, 0.0f});
      break;
    case Kind::breathe:
      // With amount 0.1 at the wave's peak, y is scaled by 1.1 and x by 0.95.
      t.setLocalScale(baseScale_ * glm::vec3{1.0f - 0.5f * amount * wave, 1.0f + amount * wave, 1.0f});
      break;
    case Kind::sway:
      t.setLocalEulerAngles({0.0f, 0.0f, baseAngle_ + amount * wave});
      break;
    case Kind::twitch: {
      constexpr float kTwitchLength = 0.25f;
      const float at = std::fmod(elapsed_ + phase * period, std::max(period, kTwitchLength));
      float angle = baseAngle_;
      // Two full sine swings fit in the quarter second, starting and ending at zero so the jerk
      // joins the rest angle without a jump. The first peak comes at 0.03125 s.
      if (at < kTwitchLength) angle += amount * std::sin(at / kTwitchLength * 2.0f * kTwoPi);
      t.setLocalEulerAngles({0.0f, 0.0f, angle});
      break;
    }
    case Kind::drift: {
      glm::vec3 p = t.localPosition();
      p.y -= speed * Time::deltaTime();
      // The jump goes to top itself, and any overshoot below bottom is dropped.
      if (p.y < bottom) p.y = top;
      p.x = basePosition_.x + amount * wave;
      t.setLocalPosition(p);
      break;
    }
  }
}

}  // namespace fp
