#pragma once
// Registers the render components for scene files (SpriteRenderer, SpriteMask, the effects,
// CameraFollow, Light2D, Animator, ParticleSystem) and lets animation events reach the methods
// the registry knows. Textures, materials and animation clips are set from code for now.

namespace fp {

class ComponentRegistry;

void registerRenderComponents(ComponentRegistry& registry);

}  // namespace fp
