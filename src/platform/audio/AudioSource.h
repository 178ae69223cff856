#pragma once
// A sound player on a scene object. Play() starts its clip from the beginning (a play while the
// last one still sounds restarts it); a looping player is the background music. A one-shot
// player is an effect: the device's effects gate (the sound switch) may hold it back. On a silent
// device every call behaves the same except that nothing is heard, so plays can be counted.
// Music is decoded on a worker thread the first time: it sounds from the frame its samples are
// ready (it counts as playing meanwhile); effects are short and decode at once.

#include <memory>
#include <string>

#include "platform/scene/Component.h"

namespace fp {

class AudioClip;
template <class T> class ComponentType;

class AudioSource : public Component {
 public:
  std::string clip;         // asset name, "sounds/click.wav"
  float volume = 1.0f;      // 0..1; changes reach a playing sound on the next frame
  bool loop = false;
  bool playOnAwake = false; // plays each time the object becomes active
  bool mute = false;        // plays (and counts) without being heard

  // Its scene-file fields and operations (defined with the registration, AudioComponents.cpp).
  static void describe(ComponentType<AudioSource>& t);

  void Play();
  void Stop();
  bool isPlaying() const;
  // The mixer channel it sounds on; -1 when none (stopped, silent, or its music still decoding).
  int channel() const { return channel_; }

  // Plays since creation and the clip of the last one, for tests and scripted runs.
  int playCount() const { return playCount_; }
  const std::string& lastPlayedClip() const { return lastPlayed_; }

  void onActivate() override;
  void onDeactivate() override;
  void onFrame() override;
  void onDestroy() override;

 private:
  void applyVolume() const;
  void start();

  std::shared_ptr<AudioClip> loaded_;
  std::string loadedName_;
  int channel_ = -1;
  bool waiting_ = false;  // played, its samples still being decoded
  int playCount_ = 0;
  std::string lastPlayed_;
};

}  // namespace fp
