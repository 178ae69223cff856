#pragma once
// A sound loaded from a WAV or OGG file. Clips are shared through a cache by name: asking twice
// for "sounds/click.wav" gives the same clip. The samples load when the device is open; on a
// silent device a clip keeps only its name (and whether the file exists). Decoding the music
// (a minute of OGG) takes some 45 ms: a frame and a half, so it may run on a worker thread.

#include <future>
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
  // Keeps `clip` (one at a time) after its last player has gone: the music of the scene that
  // ends is the next scene's too, and then needs no second decode.
  static void keepAfterUse(std::shared_ptr<AudioClip> clip);

  explicit AudioClip(std::string name);
  ~AudioClip();
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  const std::string& name() const { return name_; }
  bool exists() const { return exists_; }
  // Length in seconds; 0 until the samples are loaded.
  float length() const;
  // The samples, loading them now if the device is open (waiting for a decode under way);
  // null when silent or broken.
  detail::MixerSamples* samples();
  // Starts decoding on a worker thread when the device is open and the samples are not loaded
  // nor being loaded; where there are no threads, decodes now.
  void decodeInBackground();
  // The samples if they are loaded, without waiting: null while a decode runs.
  detail::MixerSamples* readySamples();
  // Decoding was tried and failed (logged once), or the file is missing.
  bool broken() const { return broken_ || !exists_; }

 private:
  void release();
  void takeDecoded();

  struct Decoded {
    detail::MixerSamples* samples = nullptr;
    std::string why;
  };

  std::string name_;
  bool exists_ = false;
  bool broken_ = false;
  detail::MixerSamples* samples_ = nullptr;  // owned; freed in release()
  std::future<Decoded> decoding_;
};

}  // namespace fp
