#pragma once
// The one conversion between scene units and Box2D's metres. Box2D is tuned for moving bodies of
// 0.1 to 10 m and keeps fixed margins (0.1 m around every shape in its broad phase, 0.005 m
// slop), so the liquid balls (radius 0.08 units) become 0.32 m here; a step still may move a body
// at most 2 m, i.e. 0.5 units (25 units/s at the 0.02 s step). Measured on the liquid workload:
// factors 4 and 5 cost the same and half of factor 1.

#include <box2d/b2_math.h>
#include <glm/glm.hpp>

namespace fp::detail {

inline constexpr float kMetresPerUnit = 4.0f;
inline constexpr float kUnitsPerMetre = 1.0f / kMetresPerUnit;

inline b2Vec2 toB2(glm::vec2 units) { return {units.x * kMetresPerUnit, units.y * kMetresPerUnit}; }
inline glm::vec2 fromB2(const b2Vec2& metres) { return {metres.x * kUnitsPerMetre, metres.y * kUnitsPerMetre}; }
inline float toB2(float units) { return units * kMetresPerUnit; }
inline float fromB2(float metres) { return metres * kUnitsPerMetre; }

}  // namespace fp::detail
