/*
 * Holds one process-wide device state and moves it between closed, open, failed and forced silent.
 * Opening happens on demand and its outcome is remembered, so a player can ask before each play.
 * The play log and the effects gate live in the same state but survive a close.
 */
#include "platform/audio/AudioDevice.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/detail/Mixer.h"
#include "platform/log/Log.h"

namespace fp {
namespace {
struct DeviceState {
  bool open = false;
  bool failed = false;
  bool forcedSilent = false;
  std::vector<PlayRecord> played;
  std::function<bool()> effectsGate;
};
DeviceState& state() {
  static DeviceState s;
  return s;
}
}  // namespace

bool AudioDevice::open() {
  DeviceState& s = state();
  if (s.open) return true;
  // A failed attempt is not repeated on later plays; close() clears the flag.
  if (s.failed || s.forcedSilent) return false;
  if (std::string why; !detail::mixer::open(why)) {
    log::warn("audio: {}; running silent", why);
    s.failed = true;
    return false;
  }
  s.open = true;
  log::debug("audio: device open ({})", detail::mixer::driver());
  return true;
}

void AudioDevice::close() {
  DeviceState& s = state();
  if (s.open) {
    detail::mixer::halt(-1);
    // Channels are halted first, so none still reads samples as they are freed.
    AudioClip::releaseAll();
  }
  // Runs even when not open, since a failed open can leave the backend partly started.
  detail::mixer::close();
  s.open = false;
  s.failed = false;
}

bool AudioDevice::isOpen() { return state().open; }

void AudioDevice::forceSilent(bool on) {
  if (on) close();
  state().forcedSilent = on;
}

void AudioDevice::setEffectsGate(std::function<bool()> gate) { state().effectsGate = std::move(gate); }

bool AudioDevice::effectsAllowed() {
  const auto& gate = state().effectsGate;
  return !gate || gate();
}

void AudioLog::record(PlayRecord r) { state().played.push_back(std::move(r)); }

const std::vector<PlayRecord>& AudioLog::played() { return state().played; }

void AudioLog::clear() { state().played.clear(); }

}  // namespace fp
