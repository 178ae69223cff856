#pragma once
// Scene-file readers for animation clips and animator transitions. A clip is written as
//
//   {"name": "Grow", "length": 0.5, "loop": false, "next": "",
//    "tracks": [{"path": "", "property": "ScaleY", "smooth": false,
//                "keys": [{"time": 0, "value": 0}, {"time": 0.5, "value": 1}]}],
//    "sprites": [{"path": "Body", "frames": [{"time": 0, "sprite": "sprites/a.png"}]}],
//    "events": [{"time": -1, "function": "CheckObjectsToEnable"}]}
//
// Times are seconds; an event without "time" fires at the end of the clip. Keys and frames may
// be written in any order (they are sorted). Every key is optional; an unknown key is an error.
// A transition is {"from": "", "trigger": "freeze", "to": "Frozen"}.
// Call registerAnimationEnums() before reading (registerRenderComponents does).

#include "platform/data/ValueCodec.h"
#include "platform/render/AnimationClip.h"
#include "platform/render/Animator.h"

namespace fp {

void registerAnimationEnums();

template <> struct ValueCodec<AnimationCurve::Key> {
  static constexpr bool kHasRefs = false;
  static bool read(const Json& value, AnimationCurve::Key& out, LoadContext& ctx);
};
template <> struct ValueCodec<PropertyTrack> {
  static constexpr bool kHasRefs = false;
  static bool read(const Json& value, PropertyTrack& out, LoadContext& ctx);
};
template <> struct ValueCodec<SpriteFrames::Frame> {
  static constexpr bool kHasRefs = false;
  static bool read(const Json& value, SpriteFrames::Frame& out, LoadContext& ctx);
};
template <> struct ValueCodec<SpriteFrames> {
  static constexpr bool kHasRefs = false;
  static bool read(const Json& value, SpriteFrames& out, LoadContext& ctx);
};
template <> struct ValueCodec<AnimationEvent> {
  static constexpr bool kHasRefs = false;
  static bool read(const Json& value, AnimationEvent& out, LoadContext& ctx);
};
template <> struct ValueCodec<AnimationClip> {
  static constexpr bool kHasRefs = false;
  static bool read(const Json& value, AnimationClip& out, LoadContext& ctx);
};
template <> struct ValueCodec<Animator::Transition> {
  static constexpr bool kHasRefs = false;
  static bool read(const Json& value, Animator::Transition& out, LoadContext& ctx);
};

}  // namespace fp
