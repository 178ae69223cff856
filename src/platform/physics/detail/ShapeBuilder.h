#pragma once
// Turns a collider's outline into Box2D shapes on a body, placing it by the collider object's
// world transform relative to the body's pose.

#include <cstdint>
#include <vector>

#include <box2d/box2d.h>
#include <glm/glm.hpp>

namespace fp {
class Collider2D;
}

namespace fp::detail {

// `colliderToWorld` is the collider object's world matrix. Appends the shapes made (stored ids,
// b2StoreShapeId) to `out`; logs and makes none for a degenerate outline.
void buildShapes(Collider2D& collider, const glm::mat4& colliderToWorld, b2BodyId body, b2Filter filter,
                 std::vector<std::uint64_t>& out);

// The convex hull of `points` (counter-clockwise), without points closer than `weld`.
std::vector<glm::vec2> convexHull(std::vector<glm::vec2> points, float weld);

// The smallest half size over a body's shapes, metres.
float smallestExtent(b2BodyId body);

}  // namespace fp::detail
