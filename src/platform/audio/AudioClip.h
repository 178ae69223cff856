#pragma once
// A sound loaded from a WAV or OGG file. Clips are shared through a cache by name: asking twice
// for "sounds/click.wav" gives the same clip. The samples load when the device is open; on a
// silent device a clip keeps only its name (and whether the file exists).

#include <memory>
#include <string>
#include <string_view>

namespace fp {

namespace detail {
struct MixerSamples;
}

class AudioClip {
 public:
  // The cached clip for an asset name (resolved against the assets folder) or an absolute path.
  // A missing or broken file gives a clip that plays nothing, logged once.
  static std::shared_ptr<AudioClip> load(std::string_view name);
  // Frees every clip's samples (the device is closing); they load again on the next play.
  static void releaseAll();

  explicit AudioClip(std::string name);
  ~AudioClip();
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  const std::string& name() const { return name_; }
  bool exists() const { return exists_; }
  // Length in seconds; 0 until the samples are loaded.
  float length() const;
  // The samples, loading them now if the device is open; null when silent or broken.
  detail::MixerSamples* samples();

 private:
  void release();

  std::string name_;
  bool exists_ = false;
  bool broken_ = false;
  detail::MixerSamples* samples_ = nullptr;  // owned; freed in release()
};

}  // namespace fp
