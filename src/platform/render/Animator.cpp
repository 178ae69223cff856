/*
 * Each frame tries the waiting triggers, moves the clip's time on, calls the events passed on the
 * way and writes the pose for the new time to sprites and transforms. SetTrigger, Play and
 * activation all lead to start, which samples time 0 at once. An event handler may itself switch
 * clips, so the code compares `current_` with a saved name after calling events and leaves the old
 * clip alone if they differ.
 */
#include "platform/render/Animator.h"

#include <algorithm>
#include <cmath>

#include "platform/log/Log.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"

namespace fp {
namespace {
Animator::MethodCaller& methodCaller() {
  static Animator::MethodCaller caller;
  return caller;
}
}  // namespace

void Animator::setMethodCaller(MethodCaller caller) { methodCaller() = std::move(caller); }

void Animator::bind(std::string functionName, std::function<void()> fn) {
  // Binding a name again replaces its handler, so a name has at most one.
  for (auto& b : bound_)
    if (b.first == functionName) {
      b.second = std::move(fn);
      return;
    }
  bound_.emplace_back(std::move(functionName), std::move(fn));
}

const AnimationClip* Animator::find(std::string_view name) const {
  for (const AnimationClip& c : clips)
    if (c.name == name) return &c;
  return nullptr;
}

void Animator::SetTrigger(const std::string& trigger) {
  // A trigger waits at most once, however often it is set before a transition takes it.
  if (std::find(triggers_.begin(), triggers_.end(), trigger) == triggers_.end())
    triggers_.emplace_back(trigger);
  // Taken at once, as the game expects the new clip to show on the next drawn frame.
  consumeTrigger();
}

void Animator::ResetTrigger(const std::string& trigger) {
  std::erase_if(triggers_, [&](const std::string& t) { return t == trigger; });
}

void Animator::Play(const std::string& clip) {
  const AnimationClip* c = find(clip);
  if (!c) {
    log::warn("animator on '{}': no clip named '{}'", gameObject().path(), clip);
    return;
  }
  start(*c);
}

void Animator::start(const AnimationClip& clip) {
  current_ = clip.name;
  time_ = 0;
  playing_ = true;
  sample(clip, 0);
}

bool Animator::consumeTrigger() {
  // The trigger set earliest is tried first, against the transitions in list order. One call takes
  // at most one trigger.
  for (auto it = triggers_.begin(); it != triggers_.end(); ++it) {
    for (const Transition& t : transitions) {
      if (t.trigger != *it || (!t.from.empty() && t.from != current_)) continue;
      const AnimationClip* to = find(t.to);
      // A transition to an unknown clip is passed over and the trigger stays set.
      if (!to) continue;
      // Erasing invalidates `it`, so the loops must be left right after.
      triggers_.erase(it);
      start(*to);
      return true;
    }
  }
  return false;
}

void Animator::onActivate() {
  // A defaultClip that names no clip starts nothing; it does not fall back to the first one.
  const AnimationClip* c = defaultClip.empty() ? (clips.empty() ? nullptr : &clips[0]) : find(defaultClip);
  if (c) start(*c);
}

void Animator::onFrame() {
  consumeTrigger();
  const AnimationClip* clip = find(current_);
  if (!clip || !playing_) return;
  const std::string name = clip->name;
  // The lower bound keeps the fmod below from dividing by zero.
  const float length = std::max(clip->length, 0.0001f);
  const float from = time_;
  time_ += Time::deltaTime() * speed;
  if (time_ < length) {
    fireEvents(*clip, from, time_, false);
    if (current_ == name) sample(*clip, time_);
    return;
  }
  // Fires what is left up to the end, together with the end events. With length 1, time 0.9 and a
  // step of 0.3, this covers 0.9 to 1.0, and a looping clip then goes on at 0.2.
  fireEvents(*clip, from, length, true);
  if (current_ != name || !playing_) return;  // an event started another clip
  if (clip->loop) {
    time_ = std::fmod(time_, length);
    // The range excludes its start, so it begins just below 0 to include an event at time 0 after
    // the wrap.
    fireEvents(*clip, -1e-6f, time_, false);
    if (current_ == name) sample(*clip, time_);
    return;
  }
  time_ = length;
  sample(*clip, length);
  // Must come before Play, which sets `playing_` again for the next clip.
  playing_ = false;
  if (!clip->next.empty()) Play(clip->next);
}

void Animator::fireEvents(const AnimationClip& clip, float from, float to, bool atEnd) {
  const std::string name = clip.name;
  for (const AnimationEvent& e : clip.events) {
    // A time at or past the clip's length also counts as the end: in a clip of 0.5 seconds, an
    // event at 0.7 fires with those below 0.
    const bool endEvent = e.time < 0 || e.time >= clip.length;
    const bool due = endEvent ? atEnd : (e.time > from && e.time <= to);
    if (!due) continue;
    callEvent(e.functionName);
    // The handler moved to another clip, so the old clip's remaining events are dropped.
    if (current_ != name) return;
  }
}

void Animator::callEvent(const std::string& fn) {
  for (auto& b : bound_)
    if (b.first == fn) {
      // A name bound to an empty function still counts as handled: no method caller, no warning.
      if (b.second) b.second();
      return;
    }
  // The first test matters because calling an empty std::function throws.
  if (methodCaller() && methodCaller()(gameObject(), fn)) return;
  if (std::find(warned_.begin(), warned_.end(), fn) == warned_.end()) {
    warned_.push_back(fn);
    log::warn("animator on '{}': nothing handles the event '{}'", gameObject().path(), fn);
  }
}

void Animator::sample(const AnimationClip& clip, float t) {
  GameObject& self = gameObject();
  auto target = [&](const std::string& path) -> GameObject* { return path.empty() ? &self : self.find(path); };
  for (const SpriteFrames& track : clip.spriteTracks) {
    if (track.frames.empty()) continue;
    GameObject* o = target(track.path);
    SpriteRenderer* r = o ? o->getComponent<SpriteRenderer>() : nullptr;
    if (!r) continue;
    // The first frame also shows before its own time. The loop keeps the last frame not later than
    // t: with frames at 0, 0.1 and 0.2, t = 0.15 shows the one at 0.1.
    const SpriteFrames::Frame* shown = &track.frames.front();
    for (const auto& f : track.frames)
      if (f.time <= t) shown = &f;
    if (r->sprite != shown->sprite) r->sprite = shown->sprite;
  }
  for (const PropertyTrack& track : clip.propertyTracks) {
    GameObject* o = target(track.path);
    if (!o) continue;
    const float v = track.curve.evaluate(t);
    Transform& tr = o->transform();
    // Read afresh for each track, so that an X track and a Y track on one object each change their
    // own component and keep the other's.
    glm::vec3 p = tr.localPosition(), s = tr.localScale();
    switch (track.property) {
      case AnimatedProperty::PositionX: p.x = v; tr.setLocalPosition(p); break;
      case AnimatedProperty::PositionY: p.y = v; tr.setLocalPosition(p); break;
      case AnimatedProperty::PositionZ: p.z = v; tr.setLocalPosition(p); break;
      case AnimatedProperty::ScaleX: s.x = v; tr.setLocalScale(s); break;
      case AnimatedProperty::ScaleY: s.y = v; tr.setLocalScale(s); break;
      case AnimatedProperty::RotationZ: {
        glm::vec3 e = tr.localEulerAngles();
        e.z = v;
        tr.setLocalEulerAngles(e);
        break;
      }
      case AnimatedProperty::ColorA:
        if (auto* r = o->getComponent<SpriteRenderer>()) r->color.a = v;
        break;
    }
  }
}

}  // namespace fp
