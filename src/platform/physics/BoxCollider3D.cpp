/*
 * Tests a world ray against the box by cutting it with the three pairs of parallel faces and
 * keeping the stretch that lies between all of them.
 */
#include "platform/physics/BoxCollider3D.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/GameObject.h"

namespace fp {

std::optional<float> BoxCollider3D::intersect(const glm::vec3& origin, const glm::vec3& direction,
                                              float maxDistance) const {
  // In the object's space the box is axis-aligned; the ray's parameter is the same there.
  const glm::mat4 toLocal = transform().worldToLocal();
  const glm::vec3 o = glm::vec3(toLocal * glm::vec4(origin, 1.0f));
  // The zero w leaves out translation. The result is not normalised, since that would change the
  // distances under scale.
  const glm::vec3 d = glm::vec3(toLocal * glm::vec4(direction, 0.0f));
  const glm::vec3 lo = center - 0.5f * glm::abs(size);
  const glm::vec3 hi = center + 0.5f * glm::abs(size);
  // Starting at 0 makes a ray from inside hit at 0.
  float tNear = 0.0f, tFar = maxDistance;
  for (int i = 0; i < 3; ++i) {
    // A ray parallel to these faces cannot be divided by d; it misses unless it starts between
    // them.
    if (std::abs(d[i]) < 1e-12f) {
      if (o[i] < lo[i] || o[i] > hi[i]) return std::nullopt;
      continue;
    }
    float t0 = (lo[i] - o[i]) / d[i];
    float t1 = (hi[i] - o[i]) / d[i];
    if (t0 > t1) std::swap(t0, t1);
    tNear = std::max(tNear, t0);
    tFar = std::min(tFar, t1);
    if (tNear > tFar) return std::nullopt;
  }
  return tNear;
}

}  // namespace fp
