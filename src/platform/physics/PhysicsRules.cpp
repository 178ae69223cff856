/*
 * Decides whether the 2D world can take a collider or a body, and words the reason when it cannot.
 * Each rule returns an empty string for acceptance, or the first reason found. Collider rules test
 * the material and then the outline placed in the world; body rules test the settings and then the
 * position alone, without its shapes.
 */
#include "platform/physics/PhysicsRules.h"

#include <cmath>

#include <spdlog/fmt/fmt.h>

#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/detail/Outline2D.h"

namespace fp::physics {
namespace {

std::string outsideRange(const char* what, float v, NumberRange r) {
  // The finite test turns down NaN and infinity without relying on how contains() compares them.
  if (std::isfinite(v) && r.contains(v)) return {};
  return fmt::format("{} {} is outside {} to {}", what, v, r.min, r.max);
}

// The points that bound the outline once placed, world units: a circle by the corners of its
// square, scaled by the larger axis as the shape builder makes it.
std::vector<glm::vec2> placedBounds(const Collider2D& c, const glm::mat4& toWorld) {
  detail::Outline2D o;
  c.outline(o);
  std::vector<glm::vec2> local;
  switch (o.kind) {
    case detail::Outline2D::Kind::Circle: {
      const float scale = std::max(glm::length(glm::vec2(toWorld[0])), glm::length(glm::vec2(toWorld[1])));
      const glm::vec2 centre = glm::vec2(toWorld * glm::vec4(o.center, 0.0f, 1.0f));
      const float r = o.radius * scale;
      // These corners are already in world units, so this returns before the transform below. With
      // radius 1, axis scales 2 and 3 and a world centre of (10, 0), they are (7, -3) and (13, 3).
      return {centre - glm::vec2(r), centre + glm::vec2(r)};
    }
    case detail::Outline2D::Kind::Box: {
      const float a = glm::radians(o.angleDegrees);
      const glm::vec2 ax{std::cos(a) * o.halfSize.x, std::sin(a) * o.halfSize.x};
      const glm::vec2 ay{-std::sin(a) * o.halfSize.y, std::cos(a) * o.halfSize.y};
      local = {o.center - ax - ay, o.center + ax - ay, o.center + ax + ay, o.center - ax + ay};
      break;
    }
    default: local = o.points; break;
  }
  for (glm::vec2& p : local) p = glm::vec2(toWorld * glm::vec4(p, 0.0f, 1.0f));
  return local;
}

}  // namespace

std::string placementRefusal(const Collider2D& c, const glm::mat4& toWorld) {
  // Corner points are enough: the transform keeps straight edges straight, and the limits form a
  // box. An outline without points passes, and the shape builder handles it.
  for (glm::vec2 p : placedBounds(c, toWorld))
    if (!world::inside(p))
      return fmt::format("its shape reaches ({}, {}), past the world's edge (-{} to {} on each axis)", p.x, p.y,
                         world::kExtent, world::kExtent);
  return {};
}

std::string colliderRefusal(const Collider2D& c, const glm::mat4& toWorld) {
  for (std::string why : {outsideRange("friction", c.friction, kFriction),
                          outsideRange("restitution", c.restitution, kRestitution),
                          outsideRange("density", c.density, kDensity)})
    if (!why.empty()) return why;
  return placementRefusal(c, toWorld);
}

std::string bodyRefusal(const Rigidbody2D& rb, glm::vec2 position) {
  // The range for gravityScale is symmetric because a negative scale, which makes a body rise, is
  // allowed.
  for (std::string why : {outsideRange("linearDamping", rb.linearDamping, kDamping),
                          outsideRange("angularDamping", rb.angularDamping, kDamping),
                          outsideRange("gravityScale", rb.gravityScale, {-detail::kMaxFileNumber, detail::kMaxFileNumber})})
    if (!why.empty()) return why;
  return positionRefusal(position);
}

std::string positionRefusal(glm::vec2 position) {
  if (world::inside(position)) return {};
  return fmt::format("it stands at ({}, {}), past the world's edge (-{} to {} on each axis)", position.x, position.y,
                     world::kExtent, world::kExtent);
}

}  // namespace fp::physics
