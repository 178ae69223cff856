/*
 * Copies the polyline for the 2D world, adding the offset to each point instead of passing it as a
 * center.
 */
#include "platform/physics/EdgeCollider2D.h"

namespace fp {

void EdgeCollider2D::outline(detail::Outline2D& out) const {
  out.kind = detail::Outline2D::Kind::Edges;
  out.closed = closed;
  out.points.clear();
  for (glm::vec2 p : points) out.points.push_back(p + offset);
}

}  // namespace fp
