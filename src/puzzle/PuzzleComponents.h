#pragma once
// Registers the components of puzzle/ for scene files: pins, gates, valves, mask pins, falling bodies, characters, spiders, the cart sensor and the level's sound.

namespace fp {

class ComponentRegistry;

void registerPuzzleComponents(ComponentRegistry& registry);

}  // namespace fp
