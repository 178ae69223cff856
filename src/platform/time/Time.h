#pragma once
// The game clock. Game time runs at the time scale (1 in play); unscaled time follows the real
// (or the test's manual) clock. During a physics step deltaTime() is the fixed step.

#include <cstdint>

namespace fp {

// Waits end when the clock is within this of their due time, so that a 0.3 s wait at 60 frames
// a second ends after exactly 18 frames despite rounding in the sum of frame times.
inline constexpr double kTimeEpsilon = 1e-6;

struct Clock {
  double time = 0.0;            // game seconds since start, scaled
  double unscaledTime = 0.0;
  float deltaTime = 0.0f;       // of this frame, scaled
  float unscaledDeltaTime = 0.0f;
  float timeScale = 1.0f;
  float fixedDeltaTime = 0.02f;  // the physics rate: 50 steps a second
  double fixedTime = 0.0;
  std::uint64_t frameCount = 0;
  bool inFixedStep = false;
};

// Static access to the running engine's clock, as game code reads it.
struct Time {
  static float time();
  static double timeAsDouble();
  static float unscaledTime();
  static float deltaTime();
  static float unscaledDeltaTime();
  static float fixedDeltaTime();
  static void setFixedDeltaTime(float seconds);
  static float timeScale();
  static void setTimeScale(float scale);
  static std::uint64_t frameCount();
};

}  // namespace fp
