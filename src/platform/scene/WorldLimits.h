#pragma once
// How far a scene reaches. The 2D physics keeps every shape's bounds inside a fixed box about the
// origin (Box2D 3.1: 100,000 m each way, 25,000 units at 4 m a unit) and asserts past it; the
// game's world is kept well inside that box. Scene files are held to these limits field by field
// (a position, a scale, a size) and the physics refuses a placement whose sum goes past them.

#include <cmath>

#include <glm/glm.hpp>

namespace fp::world {

// Units from the origin on each axis; a level spans about 20.
inline constexpr float kExtent = 10000.0f;
// One object's own scale on each axis; a level uses up to 17.
inline constexpr float kMaxScale = 1000.0f;

inline bool inside(float v) { return std::isfinite(v) && std::abs(v) <= kExtent; }
inline bool inside(glm::vec2 p) { return inside(p.x) && inside(p.y); }

}  // namespace fp::world
