#pragma once
#include <vector>

#include "platform/physics/Collider2D.h"

namespace fp {

template <class T> class ComponentType;

// A convex polygon of 3 to 8 points in the object's space (either winding; a concave outline
// is replaced by its convex hull, with a log line). Fewer than 3 usable points make no shape.
class PolygonCollider2D : public Collider2D {
 public:
  std::vector<glm::vec2> points;

  static void describe(ComponentType<PolygonCollider2D>& t);

  void outline(detail::Outline2D& out) const override;
};

}  // namespace fp
