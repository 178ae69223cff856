/*
 * Shares sound clips by name and decodes their samples on demand. samples() loads at once and may
 * block, while decodeInBackground() starts a worker whose result readySamples() collects without
 * waiting. Both routes end in samples_, or in broken_ after a failed read. Samples belong to the
 * clip and are freed by release().
 */
#include "platform/audio/AudioClip.h"

#include <map>
#include <set>
#include <system_error>

#include "platform/audio/AudioDevice.h"
#include "platform/audio/detail/Mixer.h"
#include "platform/jobs/Threads.h"
#include "platform/log/Log.h"
#include "platform/os/Assets.h"

namespace fp {
namespace {
// Weak entries let a clip go with its last user; load() then replaces the expired entry.
std::map<std::string, std::weak_ptr<AudioClip>, std::less<>>& cache() {
  static std::map<std::string, std::weak_ptr<AudioClip>, std::less<>> c;
  return c;
}
// Live clips, so the device can take their samples back before it closes.
std::set<AudioClip*>& live() {
  static std::set<AudioClip*> l;
  return l;
}
std::shared_ptr<AudioClip>& keptClip() {
  static std::shared_ptr<AudioClip> k;
  return k;
}
}  // namespace

std::shared_ptr<AudioClip> AudioClip::load(std::string_view name) {
  auto& c = cache();
  if (auto it = c.find(name); it != c.end())
    if (auto clip = it->second.lock()) return clip;
  auto clip = std::make_shared<AudioClip>(std::string(name));
  c[std::string(name)] = clip;
  return clip;
}

void AudioClip::releaseAll() {
  for (AudioClip* clip : live()) clip->release();
}

// Holds one clip at a time; keeping another drops the previous reference.
void AudioClip::keepAfterUse(std::shared_ptr<AudioClip> clip) { keptClip() = std::move(clip); }

AudioClip::AudioClip(std::string name) : name_(std::move(name)) {
  std::error_code ec;
  exists_ = !name_.empty() && std::filesystem::is_regular_file(Assets::resolve(name_), ec);
  if (!exists_) log::warn("audio: clip '{}' not found under '{}'", name_, Assets::root().string());
  live().insert(this);
}

AudioClip::~AudioClip() {
  release();
  live().erase(this);
}

void AudioClip::release() {
  // Waits for a running decode and takes its samples, which would otherwise never be freed.
  if (decoding_.valid()) takeDecoded();
  detail::mixer::free(samples_);
  samples_ = nullptr;
}

float AudioClip::length() const { return detail::mixer::seconds(samples_); }

detail::MixerSamples* AudioClip::samples() {
  if (decoding_.valid()) takeDecoded();
  // A failed read is not retried, but a closed device is not remembered as a failure, so a later
  // call can still load.
  if (samples_ || !exists_ || broken_ || !AudioDevice::isOpen()) return samples_;
  const std::string path = Assets::resolve(name_).string();
  std::string why;
  samples_ = detail::mixer::load(path, why);
  if (!samples_) {
    broken_ = true;
    log::warn("audio: clip '{}' could not be read: {}", path, why);
  }
  return samples_;
}

void AudioClip::decodeInBackground() {
  if (decoding_.valid() || samples_ || !exists_ || broken_ || !AudioDevice::isOpen()) return;
  if (!threadsAvailable()) {
    samples();
    return;
  }
  // The decoder reads the open device's format only; the device closes after this is taken.
  decoding_ = std::async(std::launch::async, [path = Assets::resolve(name_).string()] {
    Decoded d;
    d.samples = detail::mixer::load(path, d.why);
    return d;
  });
}

detail::MixerSamples* AudioClip::readySamples() {
  // The zero wait only polls, so an unfinished decode returns null instead of stalling the caller.
  if (decoding_.valid() && decoding_.wait_for(std::chrono::seconds(0)) == std::future_status::ready) takeDecoded();
  return samples_;
}

void AudioClip::takeDecoded() {
  // get() blocks until the worker ends and leaves the future invalid, so each decode is taken
  // once.
  Decoded d = decoding_.get();
  samples_ = d.samples;
  if (!samples_) {
    broken_ = true;
    log::warn("audio: clip '{}' could not be read: {}", Assets::resolve(name_).string(), d.why);
  }
}

}  // namespace fp
