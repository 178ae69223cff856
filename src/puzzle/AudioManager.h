#pragma once
// The scene's sounds: the character's gasp, scream and laugh, and the background music, whose
// volume follows the music setting ("musicKey" 0 = on).

#include "platform/scene/Component.h"

namespace fp {

class AudioSource;
template <class T> class ComponentType;

class AudioManager : public Component {
 public:
  static AudioManager* _instance;
  AudioSource* gaspSound = nullptr;
  AudioSource* screamSound = nullptr;
  AudioSource* laughSound = nullptr;
  AudioSource* playBg = nullptr;  // optional

  static void describe(ComponentType<AudioManager>& t);

  void PlayGaspSound();
  void PlayScreamSound();
  void playLaughSound();

  void onFirstFrame() override;
  void onDestroy() override;
};

}  // namespace fp
