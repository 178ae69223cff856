#pragma once
// Registers the components of pages/ for scene files: settings, the analytics hub, game services and reminder notifications.

namespace fp {

class ComponentRegistry;

void registerPagesComponents(ComponentRegistry& registry);

}  // namespace fp
