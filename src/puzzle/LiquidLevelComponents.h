#pragma once
// Registers the components of the liquid levels for scene files: pins, gates, valves, mask
// pins, characters, spiders, reveal masks, flow segments, direction switches, the liquid
// spawner and compositing, and the camera shake.

namespace fp {

class ComponentRegistry;

void registerLiquidLevelComponents(ComponentRegistry& registry);

}  // namespace fp
