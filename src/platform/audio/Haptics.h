#pragma once
// Short vibrations for what a player should feel: a pin pulled, a win, a loss. Where the device
// has a motor (a phone's browser) it buzzes; elsewhere nothing moves. The sound switch governs
// them as it governs the effects (AudioDevice's effects gate): held back, a pulse does nothing
// and is not recorded.

#include <vector>

namespace fp {

enum class HapticPulse { Light, Success, Failure };

struct Haptics {
  static void pulse(HapticPulse pulse);
  // The pulses let through, in order, for tests and scripted runs.
  static const std::vector<HapticPulse>& played();
  static void clearPlayed();
};

namespace detail {
// The target's motor: audio/web/ on the browser's vibration, audio/null/ where there is none.
void vibrate(HapticPulse pulse);
}  // namespace detail

}  // namespace fp
