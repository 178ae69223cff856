/*
 * Plays the scene's sounds through whichever AudioManager is current. Creating one installs the
 * sound switch as the device's gate, and its first frame publishes it in _instance, so PlayEffect
 * does nothing before that. The three character sounds are played on the object itself.
 */
#include "core/AudioManager.h"

#include "core/GameData.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/Haptics.h"
#include "platform/data/ComponentType.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"

namespace fp {

AudioManager* AudioManager::_instance = nullptr;

void AudioManager::describe(ComponentType<AudioManager>& t) {
  t.field("gaspSound", &AudioManager::gaspSound)
      .field("screamSound", &AudioManager::screamSound)
      .field("laughSound", &AudioManager::laughSound)
      .field("playBg", &AudioManager::playBg)
      .field("effects", &AudioManager::effects);
}

void AudioManager::installSoundSwitch() {
  // Read at every play, so the switch takes effect at once and follows the running store.
  AudioDevice::setEffectsGate([] { return GameData::GetSoundKey() == 0; });
}

void AudioManager::onCreate() { installSoundSwitch(); }

void AudioManager::onFirstFrame() {
  _instance = this;
  // The setting is read once, here; a later change does not reach the volume through this class.
  if (playBg) playBg->volume = GameData::GetMusicKey() != 0 ? 0.0f : 1.0f;
}

void AudioManager::onDestroy() {
  // Another manager may have published itself already, and its pointer must survive.
  if (_instance == this) _instance = nullptr;
}

void AudioManager::PlayEffect(std::string_view name) {
  // Comes before the lookup, so the pulse does not depend on the scene having the sound.
  if (!_instance) return;
  // A pin's slide is felt as well as heard.
  if (name == sfx::pinSlide) Haptics::pulse(HapticPulse::Light);
  for (AudioSource* fx : _instance->effects)
    if (fx && fx->gameObject().name() == name) {
      fx->Play();
      return;
    }
  log::debug("audio: no effect '{}' in this scene", name);
}

void AudioManager::PlayGaspSound() {
  if (gaspSound) gaspSound->Play();
}

void AudioManager::PlayScreamSound() {
  if (screamSound) screamSound->Play();
}

void AudioManager::playLaughSound() {
  if (laughSound) laughSound->Play();
}

}  // namespace fp
