#pragma once
// Registers the components of core/ for scene files: the level's sound, the coin total on
// screen, and the game-services, analytics and notification components.

namespace fp {

class ComponentRegistry;

void registerGameCoreComponents(ComponentRegistry& registry);

}  // namespace fp
