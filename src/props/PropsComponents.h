#pragma once
// Registers the components of props/ for scene files: tool-choice levels, moving props, liquid, scene utilities and the camera shake.

namespace fp {

class ComponentRegistry;

void registerPropsComponents(ComponentRegistry& registry);

}  // namespace fp
