#pragma once
// Registers every component of the game (flow, puzzle, props, promotion, pages) for scene files.

namespace fp {

class ComponentRegistry;

void registerGameComponents(ComponentRegistry& registry);

}  // namespace fp
