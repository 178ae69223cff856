#pragma once
// Motion at rest: a small endless movement of one object about the place it starts at, so a
// waiting screen never stands still. One transform write per frame; nothing else.
//
//   spin     turns about z at `speed` degrees a second
//   bob      moves up and down by `amount` (local units) once per `period` seconds
//   breathe  scales y by 1 +- `amount` (and x by half that, the other way) once per `period`
//   sway     turns by +- `amount` degrees once per `period`
//   drift    falls at `speed` local units a second, swaying sideways by `amount` once per
//            `period`; below `bottom` it starts again at `top` (snow)
//   twitch   once per `period` jerks by +- `amount` degrees for a quarter of a second
//
// The motion is for the eye only: whatever carries an IdleMotion must not be moved by the game
// (no collider, no body, no animation on it), and the world digest leaves its transform out, so a
// level that only waits stays the same state for the solver.
// `phase` (0..1) sets off objects that share a period, so a row of them never moves in step.

#include <glm/glm.hpp>

#include "platform/scene/Component.h"

namespace fp {

template <class T> class ComponentType;

class IdleMotion : public Component {
 public:
  enum class Kind { spin, bob, breathe, sway, drift, twitch };

  Kind kind = Kind::bob;
  float amount = 10.0f;
  float period = 2.0f;   // seconds
  float speed = 90.0f;   // spin: degrees a second; drift: local units a second
  float phase = 0.0f;
  float top = 1000.0f;
  float bottom = -1000.0f;

  static void describe(ComponentType<IdleMotion>& t);

  void onFirstFrame() override;
  void onFrame() override;
  // Puts the object back where the motion started (a frozen character stops breathing).
  void rest();

 private:
  glm::vec3 basePosition_{0.0f};
  glm::vec3 baseScale_{1.0f};
  float baseAngle_ = 0.0f;
  float elapsed_ = 0.0f;
  bool started_ = false;  // the base is taken on the first frame
};

}  // namespace fp
