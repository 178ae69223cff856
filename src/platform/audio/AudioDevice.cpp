/*
 * Opens and closes the one mixer device and holds the state that all players share: the effects
 * gate and the log of plays. open() remembers a failure and does not try again until close()
 * clears it, while forced silence outlasts close().
 */
#include "platform/audio/AudioDevice.h"

#include "platform/audio/AudioClip.h"
#include <SDL.h>
#include <SDL_mixer.h>

#include "platform/log/Log.h"

namespace fp {
namespace {
struct DeviceState {
  bool open = false;
  bool failed = false;
  bool forcedSilent = false;
  bool initedSdl = false;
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
  if (s.failed || s.forcedSilent) return false;
  // SDL audio may already be running for someone else; initedSdl records that it was started here,
  // so close() shuts down only its own start.
  if (!SDL_WasInit(SDL_INIT_AUDIO)) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      log::warn("audio: no sound device ({}); running silent", SDL_GetError());
      s.failed = true;
      return false;
    }
    s.initedSdl = true;
  }
  Mix_Init(MIX_INIT_OGG);
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    log::warn("audio: the sound device did not open ({}); running silent", Mix_GetError());
    s.failed = true;
    return false;
  }
  Mix_AllocateChannels(kChannels);
  s.open = true;
  log::debug("audio: device open ({})", SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "?");
  return true;
}

void AudioDevice::close() {
  DeviceState& s = state();
  if (s.open) {
    // The order matters: channels stop before their samples are freed, and the samples go before
    // the mixer closes.
    Mix_HaltChannel(-1);
    AudioClip::releaseAll();
    Mix_CloseAudio();
    Mix_Quit();
  }
  // Outside the block above, because SDL audio may have started although the mixer then failed to
  // open.
  if (s.initedSdl) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  s.open = false;
  s.failed = false;
  s.initedSdl = false;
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
