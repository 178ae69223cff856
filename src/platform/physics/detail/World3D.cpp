/*
 * Finds the nearest active 3D collider that a ray meets, testing the registered colliders in turn
 * and shrinking the reach to the best hit so far.
 */
#include "platform/physics/detail/World3D.h"

#include <cmath>

#include "platform/physics/Collider3D.h"
#include "platform/scene/GameObject.h"

namespace fp {

RaycastHit3D World3D::raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                              std::uint32_t layerMask) const {
  RaycastHit3D hit;
  const float len = glm::length(direction);
  // The negated comparisons also turn away NaN; a maxDistance of 0 is still cast.
  if (!(len > 0) || !(maxDistance >= 0) || !std::isfinite(len)) return hit;
  const glm::vec3 dir = direction / len;
  float best = maxDistance;
  for (Collider3D* c : colliders_) {
    if (!c->isActiveAndEnabled()) continue;
    const int layer = c->gameObject().layer();
    if (layer < 0 || layer > 31 || !((layerMask >> layer) & 1u)) continue;
    const std::optional<float> t = c->intersect(origin, dir, best);
    if (!t || *t > best) continue;
    // On equal distances the higher serial wins, whatever the order in the list.
    if (hit.collider && *t == best && c->serial() < hit.collider->serial()) continue;
    best = *t;
    hit.collider = c;
  }
  if (hit.collider) {
    hit.object = &hit.collider->gameObject();
    hit.distance = best;
    hit.point = origin + dir * best;
  }
  return hit;
}

}  // namespace fp
