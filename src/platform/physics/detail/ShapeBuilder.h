#pragma once
// Turns a collider's outline into Box2D fixtures on a body, placing it by the collider object's
// world transform relative to the body's pose.

#include <vector>

#include <box2d/box2d.h>
#include <glm/glm.hpp>

namespace fp {
class Collider2D;
}

namespace fp::detail {

// `colliderToWorld` is the collider object's world matrix; the body sits at `bodyPos` (metres)
// turned by `bodyAngle` (radians). Appends the fixtures made to `out`; logs and makes none for a
// degenerate outline.
void buildFixtures(Collider2D& collider, const glm::mat4& colliderToWorld, b2Body& body,
                   std::vector<b2Fixture*>& out);

// The convex hull of `points` (counter-clockwise), without points closer than `weld`.
std::vector<glm::vec2> convexHull(std::vector<glm::vec2> points, float weld);

}  // namespace fp::detail
