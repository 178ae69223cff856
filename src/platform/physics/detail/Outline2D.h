#pragma once
// A collider's geometry as the colliders describe it, in their object's space and scene units;
// the world turns it into Box2D shapes.

#include <vector>

#include <glm/glm.hpp>

namespace fp::detail {

struct Outline2D {
  enum class Kind { Box, Circle, Polygon, Edges };
  Kind kind = Kind::Box;
  glm::vec2 center{0.0f};
  glm::vec2 halfSize{0.5f};  // Box
  float radius = 0.5f;       // Circle
  float angleDegrees = 0;    // Box: turn about its centre
  std::vector<glm::vec2> points;  // Polygon (convex, 3 to 8 points) or Edges (a polyline)
  bool closed = false;            // Edges: join the last point to the first
};

}  // namespace fp::detail
