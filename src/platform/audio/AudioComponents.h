#pragma once
// The audio component types for scene files: AudioSource (with "Play" and "Stop" callable from
// a button's onClick).

namespace fp {

class ComponentRegistry;

void registerAudioComponents(ComponentRegistry& registry);

}  // namespace fp
