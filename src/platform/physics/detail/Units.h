#pragma once
// The one conversion between scene units and Box2D's metres (Box2DUnits.h converts Box2D's
// vectors). Box2D is tuned for moving bodies of 0.1 to 10 m and keeps fixed margins (3.1: 0.05 m
// around every shape in its broad phase, 0.02 m of speculative contact, 0.005 m slop), so the
// liquid balls (radius 0.08 units) become 0.32 m here. Measured with Box2D 3.1 alone on the
// liquid workload, pouring, one thread: factor 1 costs 1.95 / 6.8 ms a step at 2000 / 5000 balls,
// factors 2, 4 and 8 cost 1.6 / 4.7 to 5.0 ms.

#include <glm/glm.hpp>

namespace fp::detail {

inline constexpr float kMetresPerUnit = 4.0f;
inline constexpr float kUnitsPerMetre = 1.0f / kMetresPerUnit;

inline float toB2(float units) { return units * kMetresPerUnit; }
inline float fromB2(float metres) { return metres * kUnitsPerMetre; }

}  // namespace fp::detail
