#pragma once
// The one place the game is assembled for scene files: every folder's own registration, the
// engine's subsystems first, then the game's folders. The executable and the tests that load the
// shipped scenes call it; registering twice is harmless.

namespace fp {
class ComponentRegistry;
}

namespace fp::app {

void registerAllComponents(ComponentRegistry& registry);

}  // namespace fp::app
