#pragma once
// Registers the components of props/ for scene files: direction switches, draggable, moving and
// rotating props, liquid rendering, scene utilities and the camera shake.

namespace fp {

class ComponentRegistry;

void registerPropsComponents(ComponentRegistry& registry);

}  // namespace fp
