/*
 * Converts vectors between scene units and Box2D metres, one constant factor for each direction.
 */
#pragma once
// Units.h's conversion for Box2D's vectors.

#include <box2d/math_functions.h>
#include <glm/glm.hpp>

#include "platform/physics/detail/Units.h"

namespace fp::detail {

// Also fits velocities, forces and impulses, which scale with length just as positions do.
inline b2Vec2 toB2(glm::vec2 units) { return {units.x * kMetresPerUnit, units.y * kMetresPerUnit}; }
inline glm::vec2 fromB2(b2Vec2 metres) { return {metres.x * kUnitsPerMetre, metres.y * kUnitsPerMetre}; }

}  // namespace fp::detail
