/*
 * Passes a pulse to the target's motor when the effects gate allows it, recording it first, so the
 * list fills even without a motor.
 */
#include "platform/audio/Haptics.h"

#include "platform/audio/AudioDevice.h"

namespace fp {
namespace {
std::vector<HapticPulse>& playedList() {
  static std::vector<HapticPulse> p;
  return p;
}
}  // namespace

void Haptics::pulse(HapticPulse p) {
  if (!AudioDevice::effectsAllowed()) return;
  playedList().push_back(p);
  detail::vibrate(p);
}

const std::vector<HapticPulse>& Haptics::played() { return playedList(); }

void Haptics::clearPlayed() { playedList().clear(); }

}  // namespace fp
