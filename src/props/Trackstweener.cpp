/*
 * Starts all entrance tweens of a screen in one go at activation, using growing delays to make
 * them follow one another. Touches on the Test images are switched off first and back on by a
 * timer that does not depend on the tweens.
 */
#include "props/Trackstweener.h"

#include "platform/data/ComponentType.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"

namespace fp {

void Trackstweener::describe(ComponentType<Trackstweener>& t) {
  t.field("movefromTop_obj", &Trackstweener::movefromTop_obj)
      .field("fromLeft_obj", &Trackstweener::fromLeft_obj)
      .field("scalefrom_obj", &Trackstweener::scalefrom_obj)
      .field("fromRight_obj", &Trackstweener::fromRight_obj)
      .field("fromDown_obj", &Trackstweener::fromDown_obj)
      .field("Test", &Trackstweener::Test)
      .field("val", &Trackstweener::val)
      .field("useLocal", &Trackstweener::useLocal)
      .method("EnableRayCasts", &Trackstweener::EnableRayCasts);
}

namespace {

enum class Axis { x, y };

// Moves every entry in from `shift` away on one axis, entry i after first + step × i seconds
// (summed step by step).
void enter(const std::vector<GameObject*>& group, Axis axis, float shift, bool local, float first, float step) {
  float delay = first;
  for (GameObject* o : group) {
    if (o) {
      const glm::vec3 w = o->transform().position();
      TweenArgs a;
      // Only the axis of travel is filled in; the other is left unset in the arguments.
      if (axis == Axis::x) a.x = w.x + shift;
      else a.y = w.y + shift;
      a.time = 0.8f;
      a.delay = delay;
      a.easetype = EaseType::spring;
      a.isLocal = local;
      Tween::moveFrom(*o, a);
    }
    // With first 0.1 and step 0.2, three entries start at 0.1, 0.3 and 0.5 s, and the last arrives
    // at 1.3 s.
    delay += step;
  }
}

}  // namespace

void Trackstweener::onActivate() {
  // Must come before val is read into v below, so that this activation already uses the longer
  // distance.
  if (useLocal) val = 1500;
  setRayCasts(false);
  invoke("EnableRayCasts", 0.6f, [this] { EnableRayCasts(); });

  const float v = static_cast<float>(val);
  enter(movefromTop_obj, Axis::y, v, useLocal, 0.0f, 0.1f);
  // The sign picks the side: -v starts an object to the left of or below its place, +v to the
  // right or above.
  enter(fromLeft_obj, Axis::x, -v, false, 0.1f, 0.1f);
  float delay = 0.1f;
  // Grows each entry from zero to its present scale, 0.2 s apart; a third entry starts at 0.5 s
  // and is done at 1.0 s.
  for (GameObject* o : scalefrom_obj) {
    if (o) {
      TweenArgs a;
      a.x = 0.0f;
      a.y = 0.0f;
      a.z = 0.0f;
      a.time = 0.5f;
      a.delay = delay;
      a.easetype = EaseType::easeOutBack;
      Tween::scaleFrom(*o, a);
    }
    delay += 0.2f;
  }
  enter(fromDown_obj, Axis::y, -v, useLocal, 0.1f, 0.1f);
  enter(fromRight_obj, Axis::x, v, false, 0.1f, 0.2f);
}

void Trackstweener::EnableRayCasts() { setRayCasts(true); }

void Trackstweener::setRayCasts(bool on) {
  for (Image* img : Test)
    if (img) img->raycastTarget = on;
}

}  // namespace fp
