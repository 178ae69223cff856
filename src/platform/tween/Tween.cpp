/*
 * Turns the static tween calls into requests to the current engine's tween manager, adding the
 * kind of property and the way its ends are found. It also builds the callbacks, tying them to
 * their target's lifetime, and compares argument sets, which the manager uses to recognise a
 * repeated request.
 */
#include "platform/tween/Tween.h"

#include <cassert>

#include "platform/scene/Engine.h"
#include "platform/tween/TweenManager.h"

namespace fp {
namespace {

TweenManager& manager() {
  Engine* e = Engine::current();
  assert(e && "tweens need a running engine");
  return e->tweens();
}

using M = TweenManager::Method;

}  // namespace

TweenCallback::TweenCallback(std::string n, Component* t, std::function<void(float)> f)
    : name(std::move(n)), target(t), fn(std::move(f)) {
  // Without a target there is nothing to watch, and the callback runs for as long as its tween
  // does.
  if (t) watch = t->lifetime();
}

// The wrapper drops the value. It counts as set whatever it holds, so `f` must be a real function.
TweenCallback::TweenCallback(std::string n, Component* t, std::function<void()> f)
    : TweenCallback(std::move(n), t, std::function<void(float)>([g = std::move(f)](float) { g(); })) {}

void TweenCallback::operator()(float value) const {
  // An unset callback does nothing, which lets the manager call it without a test.
  if (!fn || (target && watch.expired())) return;
  fn(value);
}

// Floats are compared exactly, and an unset axis differs from one set to 0. Functions cannot be
// compared, so callbacks match by name and target, and a fresh lambda each frame still counts as
// the same.
bool TweenArgs::sameAs(const TweenArgs& o) const {
  return x == o.x && y == o.y && z == o.z && time == o.time && delay == o.delay &&
         easetype == o.easetype && looptype == o.looptype && isLocal == o.isLocal &&
         ignoreTimeScale == o.ignoreTimeScale && onUpdate.sameAs(o.onUpdate) &&
         onComplete.sameAs(o.onComplete);
}

void Tween::moveTo(GameObject& o, TweenArgs a) { manager().start(o, TweenKind::move, M::to, std::move(a)); }
void Tween::moveFrom(GameObject& o, TweenArgs a) { manager().start(o, TweenKind::move, M::from, std::move(a)); }
void Tween::scaleTo(GameObject& o, TweenArgs a) { manager().start(o, TweenKind::scale, M::to, std::move(a)); }
void Tween::scaleFrom(GameObject& o, TweenArgs a) { manager().start(o, TweenKind::scale, M::from, std::move(a)); }
void Tween::rotateTo(GameObject& o, TweenArgs a) { manager().start(o, TweenKind::rotate, M::to, std::move(a)); }
void Tween::rotateFrom(GameObject& o, TweenArgs a) { manager().start(o, TweenKind::rotate, M::from, std::move(a)); }

void Tween::punchScale(GameObject& o, glm::vec3 amount, TweenArgs a) {
  // The amount travels outside the args, so the manager compares it separately.
  manager().start(o, TweenKind::punch, M::punch, std::move(a), amount);
}

void Tween::valueTo(GameObject& o, float from, float to, TweenArgs a) {
  manager().start(o, TweenKind::value, M::value, std::move(a), {}, from, to);
}

void Tween::stop(GameObject& o) { manager().stop(o); }
void Tween::stop(GameObject& o, TweenKind kind) { manager().stop(o, kind); }
int Tween::count(const GameObject& o) { return manager().count(o); }

}  // namespace fp
