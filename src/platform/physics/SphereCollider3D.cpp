/*
 * Finds where a ray enters the sphere in world space, as the smaller root of a quadratic in the
 * distance t.
 */
#include "platform/physics/SphereCollider3D.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/GameObject.h"

namespace fp {

// direction must be unit length, since the quadratic's leading factor is taken as 1. Starting 5 in
// front of the centre with r = 1: b = -5, q = 24, disc = 1, t = 4.
std::optional<float> SphereCollider3D::intersect(const glm::vec3& origin, const glm::vec3& direction,
                                                 float maxDistance) const {
  const glm::vec3 s = glm::abs(transform().lossyScale());
  const float r = radius * std::max({s.x, s.y, s.z});
  const glm::vec3 c = transform().transformPoint(center);
  const glm::vec3 oc = origin - c;
  const float b = glm::dot(oc, direction);
  const float q = glm::dot(oc, oc) - r * r;
  if (q <= 0) return 0.0f;  // starts inside
  const float disc = b * b - q;
  // From outside, b > 0 means the centre lies behind the ray, and so do both roots.
  if (disc < 0 || b > 0) return std::nullopt;
  const float t = -b - std::sqrt(disc);
  if (t > maxDistance) return std::nullopt;
  return t;
}

}  // namespace fp
