/*
 * Plays a clip on a mixer channel and keeps a shared table of which player holds which channel.
 * Play() records the request, loads the clip, then either starts it at once or, for a loop whose
 * samples are not ready, sets waiting_ and lets onFrame() start it later. Stopping, querying and
 * volume changes check the table first, because a finished channel can be given to another player.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <array>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/detail/Mixer.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"

namespace fp {
namespace {
// Which player a mixer channel was last given to, so a player never stops or turns down a
// channel that has since gone to another.
std::array<const AudioSource*, AudioDevice::kChannels>& owners() {
  static std::array<const AudioSource*, AudioDevice::kChannels> o{};
  return o;
}
bool owns(const AudioSource* s, int channel) {
  return channel >= 0 && channel < AudioDevice::kChannels && owners()[channel] == s;
}
}  // namespace

void AudioSource::Play() {
  if (!loop && !AudioDevice::effectsAllowed()) return;
  Stop();
  // Counted before the clip and device checks, so an empty clip or a silent device still registers
  // as a play.
  ++playCount_;
  lastPlayed_ = clip;
  AudioLog::record({gameObject().path(), clip});
  if (clip.empty()) {
    log::debug("audio: '{}' has no clip to play", gameObject().path());
    return;
  }
  if (!loaded_ || loadedName_ != clip) {
    loaded_ = AudioClip::load(clip);
    loadedName_ = clip;
  }
  if (!AudioDevice::open()) return;
  if (loop) {
    AudioClip::keepAfterUse(loaded_);
    loaded_->decodeInBackground();
    if (!loaded_->readySamples()) {
      // A broken clip will never become ready, so only a sound one is waited for.
      waiting_ = !loaded_->broken();
      return;
    }
  }
  start();
}

void AudioSource::start() {
  detail::MixerSamples* samples = loaded_->samples();
  if (!samples) return;
  std::string why;
  const int ch = detail::mixer::play(samples, loop, why);
  if (ch < 0 || ch >= AudioDevice::kChannels) {
    log::debug("audio: no free channel for '{}': {}", clip, why);
    return;
  }
  channel_ = ch;
  owners()[ch] = this;
  // A mixer channel keeps its volume between sounds, so the previous player's level would be heard
  // until the next frame.
  applyVolume();
}

void AudioSource::Stop() {
  waiting_ = false;
  if (owns(this, channel_) && AudioDevice::isOpen()) detail::mixer::halt(channel_);
  // Cleared even with the device closed; onDestroy() comes through here, and the table must not
  // keep a pointer to a dead player.
  if (owns(this, channel_)) owners()[channel_] = nullptr;
  channel_ = -1;
}

bool AudioSource::isPlaying() const {
  if (waiting_) return AudioDevice::isOpen();
  return owns(this, channel_) && AudioDevice::isOpen() && detail::mixer::playing(channel_);
}

void AudioSource::applyVolume() const {
  if (!owns(this, channel_) || !AudioDevice::isOpen()) return;
  const float v = mute ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
  detail::mixer::setVolume(channel_, v);
}

void AudioSource::onActivate() {
  if (playOnAwake) Play();
}

void AudioSource::onDeactivate() { Stop(); }

void AudioSource::onFrame() {
  if (waiting_) {
    if (!AudioDevice::isOpen()) {
      waiting_ = false;
    } else {
      loaded_->decodeInBackground();  // again if the device closed and opened since the play
      if (loaded_->readySamples() || loaded_->broken()) {
        waiting_ = false;
        start();
      }
    }
  }
  applyVolume();
}

void AudioSource::onDestroy() { Stop(); }

}  // namespace fp
