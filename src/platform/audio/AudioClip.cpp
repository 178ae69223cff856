/*
 * Shares sound clips by name and loads their samples only when chunk() is called with the device
 * open. Each clip is listed in live() from construction to destruction, so that releaseAll() can
 * free the samples while the clip objects stay in use.
 */
#include "platform/audio/AudioClip.h"

#include <SDL_mixer.h>

#include <map>
#include <set>
#include <system_error>

#include "platform/audio/AudioDevice.h"
#include "platform/log/Log.h"
#include "platform/os/Assets.h"

namespace fp {
namespace {
// Weak pointers let a clip die with its last user; the next load() of that name replaces the
// expired entry.
std::map<std::string, std::weak_ptr<AudioClip>, std::less<>>& cache() {
  static std::map<std::string, std::weak_ptr<AudioClip>, std::less<>> c;
  return c;
}
// Live clips, so the device can take their samples back before it closes.
std::set<AudioClip*>& live() {
  static std::set<AudioClip*> l;
  return l;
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

AudioClip::AudioClip(std::string name) : name_(std::move(name)) {
  std::error_code ec;
  // With the error code, a file system error in the check counts as a missing file and does not
  // throw.
  exists_ = !name_.empty() && std::filesystem::is_regular_file(Assets::resolve(name_), ec);
  if (!exists_) log::warn("audio: clip '{}' not found under '{}'", name_, Assets::root().string());
  live().insert(this);
}

AudioClip::~AudioClip() {
  release();
  live().erase(this);
}

void AudioClip::release() {
  if (chunk_) Mix_FreeChunk(chunk_);
  chunk_ = nullptr;
}

float AudioClip::length() const {
  if (!chunk_) return 0.0f;
  int freq = 0, channels = 0;
  Uint16 format = 0;
  if (!Mix_QuerySpec(&freq, &format, &channels) || freq == 0) return 0.0f;
  // The samples are in the device's format: at 44100 Hz, stereo, 16 bit, a second takes 2 * 2 *
  // 44100 = 176400 bytes, so 352800 bytes last 2 s.
  const int bytesPerSample = SDL_AUDIO_BITSIZE(format) / 8;
  return static_cast<float>(chunk_->alen) / static_cast<float>(bytesPerSample * channels * freq);
}

Mix_Chunk* AudioClip::chunk() {
  // broken_ is never reset, so an unreadable file is tried and logged once per clip, even if the
  // device reopens.
  if (chunk_ || !exists_ || broken_ || !AudioDevice::isOpen()) return chunk_;
  const std::string path = Assets::resolve(name_).string();
  chunk_ = Mix_LoadWAV(path.c_str());
  if (!chunk_) {
    broken_ = true;
    log::warn("audio: clip '{}' could not be read: {}", path, Mix_GetError());
  }
  return chunk_;
}

}  // namespace fp
