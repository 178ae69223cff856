#pragma once
// An animation: sprite frames and transform keys on the animated object or its children
// (by relative path, "" for the object itself), and events calling a named method at a time.

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/AnimationCurve.h"

namespace fp {

struct SpriteFrames {
  std::string path;  // child path of the SpriteRenderer, "" for the animated object
  struct Frame {
    float time = 0;
    std::string sprite;
  };
  std::vector<Frame> frames;  // sorted by time; each shows until the next
};

enum class AnimatedProperty { PositionX, PositionY, PositionZ, RotationZ, ScaleX, ScaleY, ColorA };

struct PropertyTrack {
  std::string path;
  AnimatedProperty property = AnimatedProperty::PositionX;  // local values; rotation in degrees
  AnimationCurve curve;
};

struct AnimationEvent {
  float time = -1;           // seconds into the clip; below 0: at the end of the clip
  std::string functionName;  // called on the components of the animated object
};

struct AnimationClip {
  std::string name{};
  float length = 1.0f;  // seconds
  bool loop = true;
  // Played when a clip that does not loop ends ("" holds the last frame).
  std::string next{};
  std::vector<SpriteFrames> spriteTracks{};
  std::vector<PropertyTrack> propertyTracks{};
  std::vector<AnimationEvent> events{};
};

}  // namespace fp
