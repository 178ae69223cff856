/*
 * Gives the polygon's points shifted by the collider's offset, still in object space.
 */
#include "platform/physics/PolygonCollider2D.h"

namespace fp {

void PolygonCollider2D::outline(detail::Outline2D& out) const {
  out.kind = detail::Outline2D::Kind::Polygon;
  // The caller may reuse out, so old points must go first.
  out.points.clear();
  for (glm::vec2 p : points) out.points.push_back(p + offset);
}

}  // namespace fp
