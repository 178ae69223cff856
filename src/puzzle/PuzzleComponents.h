#pragma once
// Registers the components of puzzle/ for scene files: pins, gates, valves, mask pins, falling bodies,
// characters, spiders, the cart sensor, the liquid sensor and the tool-choice levels' controller.

namespace fp {

class ComponentRegistry;

void registerPuzzleComponents(ComponentRegistry& registry);

}  // namespace fp
