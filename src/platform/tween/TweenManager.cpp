/*
 * Owns the running tweens and moves them on once per advance(). A tween is started, waits out its
 * delay, has its ends fixed, and then writes an eased value to its object until it ends or is
 * stopped. The tween list owns the states, while a map by object holds plain pointers to them for
 * lookups. Stopping only marks a state dead; prune() later takes it out of both, so callbacks may
 * start and stop tweens while the list is being walked.
 */
#include "platform/tween/TweenManager.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/GameObject.h"

namespace fp {
namespace {

// The signed turn from a to b, in (-180, 180].
float shortestArc(float a, float b) {
  // The remainder lies between -360 and 360, so one correction is enough: from 350 to 10 it is
  // -340, which becomes 20.
  float d = std::fmod(b - a, 360.0f);
  if (d > 180.0f) d -= 360.0f;
  if (d <= -180.0f) d += 360.0f;
  return d;
}

glm::vec3 withAxes(glm::vec3 v, const TweenArgs& a) {
  if (a.x) v.x = *a.x;
  if (a.y) v.y = *a.y;
  if (a.z) v.z = *a.z;
  return v;
}

}  // namespace

// A value tween has no property on the object and reads as zero. write() must use the same space
// as this, or a tween would jump on its first step.
glm::vec3 TweenManager::read(const State& s) const {
  Transform& t = s.object->transform();
  switch (s.kind) {
    case TweenKind::move: return s.args.isLocal ? t.localPosition() : t.position();
    case TweenKind::scale:
    case TweenKind::punch: return t.localScale();
    case TweenKind::rotate: return s.args.isLocal ? t.localEulerAngles() : t.eulerAngles();
    case TweenKind::value: break;
  }
  return {};
}

void TweenManager::write(State& s, const glm::vec3& v) const {
  Transform& t = s.object->transform();
  switch (s.kind) {
    case TweenKind::move: s.args.isLocal ? t.setLocalPosition(v) : t.setPosition(v); break;
    case TweenKind::scale:
    case TweenKind::punch: t.setLocalScale(v); break;
    case TweenKind::rotate: s.args.isLocal ? t.setLocalEulerAngles(v) : t.setEulerAngles(v); break;
    case TweenKind::value: break;
  }
}

void TweenManager::start(GameObject& o, TweenKind kind, Method method, TweenArgs args, glm::vec3 extra,
                         float valueFrom, float valueTo) {
  if (kind != TweenKind::value) {
    auto it = byObject_.find(&o);
    if (it != byObject_.end()) {
      for (State* s : it->second) {
        // Stopped tweens stay in the list until the next prune and must not count as a match.
        if (s->dead || s->kind != kind) continue;
        if (s->method == method && s->args.sameAs(args) && s->punchAmount == extra) return;
        // Marking leaves the list being walked unchanged.
        kill(*s);
      }
    }
  }
  auto st = std::make_unique<State>();
  State& s = *st;
  s.object = &o;
  s.kind = kind;
  s.method = method;
  s.args = std::move(args);
  s.punchAmount = extra;
  s.valueFrom = valueFrom;
  s.valueTo = valueTo;
  s.delayLeft = std::max(0.0f, s.args.delay);
  if (method == Method::from) {
    // The object jumps to the start now, before the delay.
    const glm::vec3 end = read(s);
    // For a "from" tween the value just read is the end, and the args only replace axes of the
    // start.
    const glm::vec3 startAt = withAxes(end, s.args);
    s.from = startAt;
    s.to = end;
    // The end is restated as the start plus the short turn, so it may pass 360: from 350 to 10
    // runs up to 370 and not back through 180.
    if (kind == TweenKind::rotate)
      s.to = startAt + glm::vec3(shortestArc(startAt.x, end.x), shortestArc(startAt.y, end.y),
                                 shortestArc(startAt.z, end.z));
    write(s, startAt);
    // Keeps begin() from running after the delay, though the ends are already known here.
    s.begun = true;
  }
  // The pointer stays valid as the list grows, because each state has its own allocation.
  byObject_[&o].push_back(&s);
  tweens_.push_back(std::move(st));
}

// Called from advance() once the delay is over, so a "to" tween starts from wherever the object is
// by then.
void TweenManager::begin(State& s) const {
  s.begun = true;
  switch (s.method) {
    case Method::to: {
      s.from = read(s);
      s.to = withAxes(s.from, s.args);
      if (s.kind == TweenKind::rotate)
        s.to = s.from + glm::vec3(shortestArc(s.from.x, s.to.x), shortestArc(s.from.y, s.to.y),
                                  shortestArc(s.from.z, s.to.z));
      break;
    }
    case Method::punch: s.from = s.to = read(s); break;
    case Method::from:
    case Method::value: break;
  }
}

float TweenManager::apply(State& s, float v) const {
  // On the way back of a ping-pong the fraction is mirrored: 0.25 of the time is 0.75 of the
  // curve.
  const float t = s.forward ? v : 1.0f - v;
  float reported = ease(s.args.easetype, 0.0f, 1.0f, t);
  switch (s.method) {
    case Method::value: reported = ease(s.args.easetype, s.valueFrom, s.valueTo, t); break;
    case Method::punch: {
      // The punch ends exactly where it started.
      const glm::vec3 p = t >= 1.0f ? s.from
                                    : s.from + glm::vec3(punch(s.punchAmount.x, t), punch(s.punchAmount.y, t),
                                                         punch(s.punchAmount.z, t));
      write(s, p);
      break;
    }
    case Method::to:
    case Method::from: {
      const EaseType e = s.args.easetype;
      write(s, {ease(e, s.from.x, s.to.x, t), ease(e, s.from.y, s.to.y, t), ease(e, s.from.z, s.to.z, t)});
      break;
    }
  }
  return reported;
}

// Counting each state once matters, as prune() relies on the count to know whether there is work.
void TweenManager::kill(State& s) {
  if (s.dead) return;
  s.dead = true;
  ++dead_;
}

void TweenManager::advance(float delta, float unscaledDelta) {
  // While this is set, stop() leaves dead states in place; pruning from a callback would free the
  // state in use and shift the list.
  advancing_ = true;
  const size_t n = tweens_.size();  // tweens started by callbacks wait for the next frame
  for (size_t i = 0; i < n; ++i) {
    State& s = *tweens_[i];
    // The dead test comes first because the object of a dead state may already be gone.
    if (s.dead || !s.object->activeInHierarchy() || !s.object->engine()) continue;
    float step = s.args.ignoreTimeScale ? unscaledDelta : delta;
    if (s.delayLeft > 0.0f) {
      // With 0.010 left and a step of 0.016, the delay ends and the tween moves on by 0.006 in the
      // same frame.
      s.delayLeft -= step;
      if (s.delayLeft > 1e-6f) continue;
      step = -s.delayLeft;  // what is left of this frame after the delay
      s.delayLeft = 0.0f;
    }
    if (!s.begun) begin(s);
    s.elapsed += step;
    const float duration = std::max(s.args.time, 0.0f);
    // A tween without duration ends on its first step, which also avoids dividing by zero. The
    // small tolerance absorbs rounding in the summed steps.
    const bool ended = duration <= 0.0f || s.elapsed + 1e-6f >= duration;
    const float v = ended ? 1.0f : s.elapsed / duration;
    const float reported = apply(s, v);
    s.args.onUpdate(reported);
    // The update callback may have stopped or replaced this tween, and then it must neither
    // complete nor loop.
    if (s.dead || !ended) continue;
    switch (s.args.looptype) {
      case LoopType::none: {
        // Marked dead before the callback, so that onComplete can start an identical tween without
        // having it dropped as a repeat.
        kill(s);
        s.args.onComplete(reported);
        break;
      }
      // The overrun carries into the next round: 1.01 of a 1 second tween restarts at 0.01. The
      // max covers a round ended slightly early by the tolerance.
      case LoopType::loop: s.elapsed = std::max(0.0f, s.elapsed - duration); break;
      case LoopType::pingPong:
        s.elapsed = std::max(0.0f, s.elapsed - duration);
        s.forward = !s.forward;
        break;
    }
  }
  advancing_ = false;
  prune();
}

void TweenManager::stop(const GameObject& o) {
  auto it = byObject_.find(&o);
  if (it == byObject_.end()) return;
  for (State* s : it->second) kill(*s);
  // During an advance the pruning is left to its end.
  if (!advancing_) prune();
}

void TweenManager::stop(const GameObject& o, TweenKind kind) {
  auto it = byObject_.find(&o);
  if (it == byObject_.end()) return;
  for (State* s : it->second)
    if (s->kind == kind) kill(*s);
  if (!advancing_) prune();
}

int TweenManager::count(const GameObject& o) const {
  auto it = byObject_.find(&o);
  if (it == byObject_.end()) return 0;
  return static_cast<int>(std::count_if(it->second.begin(), it->second.end(), [](State* s) { return !s->dead; }));
}

size_t TweenManager::size() const {
  return static_cast<size_t>(std::count_if(tweens_.begin(), tweens_.end(), [](auto& s) { return !s->dead; }));
}

// Only marks the states. The stale pointer serves later as a map key in prune() and is not
// followed.
void TweenManager::objectGone(const GameObject* o) {
  auto it = byObject_.find(o);
  if (it == byObject_.end()) return;
  for (State* s : it->second) kill(*s);
}

void TweenManager::prune() {
  if (dead_ == 0) return;
  for (auto& s : tweens_) {
    if (!s->dead) continue;
    auto it = byObject_.find(s->object);
    if (it == byObject_.end()) continue;
    // The plain pointers go first, while the states they name still exist; the owning list frees
    // them afterwards.
    std::erase(it->second, s.get());
    if (it->second.empty()) byObject_.erase(it);
  }
  std::erase_if(tweens_, [](auto& s) { return s->dead; });
  dead_ = 0;
}

}  // namespace fp
