/*
 * Describes the circle to the 2D world, with its radius still unscaled.
 */
#include "platform/physics/CircleCollider2D.h"

namespace fp {

void CircleCollider2D::outline(detail::Outline2D& out) const {
  out.kind = detail::Outline2D::Kind::Circle;
  out.center = offset;
  out.radius = radius;
}

}  // namespace fp
