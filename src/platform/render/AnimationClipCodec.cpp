/*
 * Reads animation clips, their tracks, keys, frames and events, and animator transitions from
 * JSON. Each reader first turns down a value that is not an object or has a stray key, then fills
 * a local and moves it to `out` only when everything passed, so a failed read leaves the caller's
 * value as it was. A clip reaches the nested readers through readKey, which picks the codec by the
 * field's type. All of them share one LoadContext, whose `field` path grows and shrinks with the
 * nesting.
 */
#include "platform/render/AnimationClipCodec.h"

#include <algorithm>
#include <initializer_list>
#include <string_view>

namespace fp {
namespace {

// Extends ctx.field by ".key" while it lives.
class KeyScope {
 public:
  // The old length is saved before the key is appended: "clip" becomes "clip.length" and is later
  // cut back to 4 characters.
  KeyScope(LoadContext& ctx, std::string_view key) : ctx_(ctx), size_(ctx.field.size()) {
    ctx.field += ".";
    ctx.field += key;
  }
  // Cutting to a saved length is right only if scopes end in reverse order of their start, so keep
  // them as locals.
  ~KeyScope() { ctx_.field.resize(size_); }
  KeyScope(const KeyScope&) = delete;
  KeyScope& operator=(const KeyScope&) = delete;

 private:
  LoadContext& ctx_;
  size_t size_;
};

// An object whose keys are all among `known`; names the first stray key.
bool checkObject(const Json& value, std::string_view what, std::initializer_list<std::string_view> known,
                 LoadContext& ctx) {
  if (!value.is_object()) {
    ctx.fail("expected " + std::string(what) + " {...}, got " + detail::describeJson(value));
    return false;
  }
  bool ok = true;
  for (const auto& item : value.items()) {
    if (std::find(known.begin(), known.end(), item.key()) == known.end()) {
      ctx.fail("unknown key '" + item.key() + "' in " + std::string(what));
      ok = false;
    }
  }
  return ok;
}

// Reads value[key] into out when present.
template <class T> bool readKey(const Json& value, std::string_view key, T& out, LoadContext& ctx) {
  // An absent key counts as success and leaves `out` at the caller's default; a reader that
  // requires a key has to check for it itself.
  auto it = value.find(std::string(key));
  if (it == value.end()) return true;
  // Opened only around the codec's read, so that errors from nested readers carry this key in
  // their path.
  KeyScope at(ctx, key);
  return ValueCodec<T>::read(*it, out, ctx);
}

// Refuses times below 0, and NaN as well, because the comparison is then false. The event reader
// does not call it, as a negative time has a meaning there.
bool checkTime(float time, bool allowEnd, LoadContext& ctx) {
  if (time >= 0 || allowEnd) return true;
  ctx.fail("time " + std::to_string(time) + " is negative");
  return false;
}

}  // namespace

// Ties each property's name to its enum value. A new AnimatedProperty needs an entry here and a
// case in Animator::sample.
void registerAnimationEnums() {
  registerEnum<AnimatedProperty>({{"PositionX", AnimatedProperty::PositionX},
                                  {"PositionY", AnimatedProperty::PositionY},
                                  {"PositionZ", AnimatedProperty::PositionZ},
                                  {"RotationZ", AnimatedProperty::RotationZ},
                                  {"ScaleX", AnimatedProperty::ScaleX},
                                  {"ScaleY", AnimatedProperty::ScaleY},
                                  {"ColorA", AnimatedProperty::ColorA}});
}

bool ValueCodec<AnimationCurve::Key>::read(const Json& value, AnimationCurve::Key& out, LoadContext& ctx) {
  if (!checkObject(value, "a key", {"time", "value"}, ctx)) return false;
  AnimationCurve::Key key;
  // The range check runs only after a successful read; a key without "time" passes with the
  // default 0.
  bool ok = readKey(value, "time", key.time, ctx) && checkTime(key.time, false, ctx);
  // readKey stands left of `&&` so that it runs even after an earlier failure, and one load
  // reports the problems of several fields. The readers below do the same.
  ok = readKey(value, "value", key.value, ctx) && ok;
  if (ok) out = key;
  return ok;
}

bool ValueCodec<PropertyTrack>::read(const Json& value, PropertyTrack& out, LoadContext& ctx) {
  if (!checkObject(value, "a track", {"path", "property", "keys", "loop", "smooth"}, ctx)) return false;
  PropertyTrack track;
  std::vector<AnimationCurve::Key> keys;
  bool loop = false;
  bool smooth = false;
  bool ok = readKey(value, "path", track.path, ctx);
  // Checked by hand because readKey accepts a missing key, which would silently animate PositionX.
  if (!value.contains("property")) {
    ctx.fail("a track needs a \"property\"");
    ok = false;
  }
  ok = readKey(value, "property", track.property, ctx) && ok;
  ok = readKey(value, "keys", keys, ctx) && ok;
  ok = readKey(value, "loop", loop, ctx) && ok;
  ok = readKey(value, "smooth", smooth, ctx) && ok;
  if (!ok) return false;
  // The constructor sorts the keys, so the file may list them in any order.
  track.curve = AnimationCurve(std::move(keys), loop, smooth);
  out = std::move(track);
  return true;
}

bool ValueCodec<SpriteFrames::Frame>::read(const Json& value, SpriteFrames::Frame& out, LoadContext& ctx) {
  if (!checkObject(value, "a frame", {"time", "sprite"}, ctx)) return false;
  SpriteFrames::Frame frame;
  bool ok = readKey(value, "time", frame.time, ctx) && checkTime(frame.time, false, ctx);
  ok = readKey(value, "sprite", frame.sprite, ctx) && ok;
  if (ok) out = std::move(frame);
  return ok;
}

bool ValueCodec<SpriteFrames>::read(const Json& value, SpriteFrames& out, LoadContext& ctx) {
  if (!checkObject(value, "a sprite track", {"path", "frames"}, ctx)) return false;
  SpriteFrames track;
  bool ok = readKey(value, "path", track.path, ctx);
  ok = readKey(value, "frames", track.frames, ctx) && ok;
  if (!ok) return false;
  // Animator::sample needs this order. The sort is stable, so of two frames with the same time the
  // one written later stays later, and is the one shown.
  std::stable_sort(track.frames.begin(), track.frames.end(),
                   [](const auto& a, const auto& b) { return a.time < b.time; });
  out = std::move(track);
  return true;
}

bool ValueCodec<AnimationEvent>::read(const Json& value, AnimationEvent& out, LoadContext& ctx) {
  if (!checkObject(value, "an event", {"time", "function"}, ctx)) return false;
  AnimationEvent event;
  bool ok = readKey(value, "time", event.time, ctx);
  ok = readKey(value, "function", event.functionName, ctx) && ok;
  // Catches both a missing "function" and an empty one.
  if (ok && event.functionName.empty()) {
    ctx.fail("an event needs a \"function\" name");
    ok = false;
  }
  if (ok) out = std::move(event);
  return ok;
}

bool ValueCodec<AnimationClip>::read(const Json& value, AnimationClip& out, LoadContext& ctx) {
  if (!checkObject(value, "a clip", {"name", "length", "loop", "next", "tracks", "sprites", "events"}, ctx))
    return false;
  AnimationClip clip;
  bool ok = readKey(value, "name", clip.name, ctx);
  ok = readKey(value, "length", clip.length, ctx) && ok;
  ok = readKey(value, "loop", clip.loop, ctx) && ok;
  ok = readKey(value, "next", clip.next, ctx) && ok;
  ok = readKey(value, "tracks", clip.propertyTracks, ctx) && ok;
  ok = readKey(value, "sprites", clip.spriteTracks, ctx) && ok;
  ok = readKey(value, "events", clip.events, ctx) && ok;
  // Written as a negation so that NaN fails too. A missing length keeps the default of 1 second
  // and passes.
  if (ok && !(clip.length > 0)) {
    // readKey's own scope has ended by now, so the path is extended again for this message.
    KeyScope at(ctx, "length");
    ctx.fail("a clip's length must be above 0 seconds, got " + std::to_string(clip.length));
    ok = false;
  }
  if (ok) out = std::move(clip);
  return ok;
}

bool ValueCodec<Animator::Transition>::read(const Json& value, Animator::Transition& out, LoadContext& ctx) {
  if (!checkObject(value, "a transition", {"from", "trigger", "to"}, ctx)) return false;
  Animator::Transition transition;
  bool ok = readKey(value, "from", transition.from, ctx);
  ok = readKey(value, "trigger", transition.trigger, ctx) && ok;
  ok = readKey(value, "to", transition.to, ctx) && ok;
  // An empty `from` is allowed, since it matches any clip. Whether `to` names an existing clip is
  // not checked here; Animator::consumeTrigger passes over a transition whose clip it cannot find.
  if (ok && (transition.trigger.empty() || transition.to.empty())) {
    ctx.fail("a transition needs a \"trigger\" and a \"to\" clip");
    ok = false;
  }
  if (ok) out = std::move(transition);
  return ok;
}

}  // namespace fp
