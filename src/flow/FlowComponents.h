#pragma once
// Registers the components of flow/ for scene files: the level controller, level-complete screen, key chests, menus and loading.

namespace fp {

class ComponentRegistry;

void registerFlowComponents(ComponentRegistry& registry);

}  // namespace fp
