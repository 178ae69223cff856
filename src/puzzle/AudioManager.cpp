/*
 * Plays the character's voice clips on request and sets the music volume once, on the first frame.
 * Callers reach it through _instance, which is null until that frame.
 */
#include "puzzle/AudioManager.h"

#include "flow/GameData.h"
#include "platform/audio/AudioSource.h"
#include "platform/data/ComponentType.h"

namespace fp {

AudioManager* AudioManager::_instance = nullptr;

void AudioManager::describe(ComponentType<AudioManager>& t) {
  t.field("gaspSound", &AudioManager::gaspSound)
      .field("screamSound", &AudioManager::screamSound)
      .field("laughSound", &AudioManager::laughSound)
      .field("playBg", &AudioManager::playBg);
}

void AudioManager::onFirstFrame() {
  _instance = this;
  if (playBg) playBg->volume = GameData::GetMusicKey() != 0 ? 0.0f : 1.0f;
}

void AudioManager::onDestroy() {
  // Clears only its own entry, so an instance that has since registered itself stays reachable.
  if (_instance == this) _instance = nullptr;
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
