#pragma once
// Registers the components of pages/ for scene files: settings, the rate, share and welcome-gift
// pages, the exit pop-up, the advert question and the back key.

namespace fp {

class ComponentRegistry;

void registerPagesComponents(ComponentRegistry& registry);

}  // namespace fp
