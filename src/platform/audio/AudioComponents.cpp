/*
 * Binds the names used in scene files to AudioSource's members, so the strings must stay in step
 * with existing scenes; registerAudioComponents() adds the type to the registry that is passed in.
 */
#include "platform/audio/AudioComponents.h"

#include "platform/audio/AudioSource.h"
#include "platform/data/ComponentRegistry.h"

namespace fp {

void AudioSource::describe(ComponentType<AudioSource>& t) {
  t.field("clip", &AudioSource::clip)
      .field("volume", &AudioSource::volume)
      .field("loop", &AudioSource::loop)
      .field("playOnAwake", &AudioSource::playOnAwake)
      .field("mute", &AudioSource::mute)
      .method("Play", &AudioSource::Play)
      .method("Stop", &AudioSource::Stop);
}

void registerAudioComponents(ComponentRegistry& registry) { registry.add<AudioSource>("AudioSource"); }

}  // namespace fp
