#pragma once
// Puts the UI in front of the world for touches: the engine's UI system becomes a pointer sink
// of its input system, asked before any collider is picked. Built only with the input system.
// UiSystem::of() connects by itself when the input system is already installed; call this after
// installing the input system otherwise. Connecting twice is harmless.

namespace fp {

class Engine;

// The sink's priority among the input system's sinks.
inline constexpr int kUiSinkPriority = 100;

// False when the engine has no input system.
bool connectUiToInput(Engine& engine);

}  // namespace fp
