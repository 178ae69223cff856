#pragma once
// Registers the components of pages/ for scene files: settings and the analytics hub.

namespace fp {

class ComponentRegistry;

void registerPagesComponents(ComponentRegistry& registry);

}  // namespace fp
