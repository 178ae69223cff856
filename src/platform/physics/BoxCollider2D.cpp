/*
 * Describes the box to the 2D world; size (-2, 4) gives half extents (1, 2).
 */
#include "platform/physics/BoxCollider2D.h"

namespace fp {

void BoxCollider2D::outline(detail::Outline2D& out) const {
  out.kind = detail::Outline2D::Kind::Box;
  out.center = offset;
  out.halfSize = 0.5f * glm::abs(size);
}

}  // namespace fp
