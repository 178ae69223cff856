#pragma once
#include <vector>

#include "platform/physics/Collider2D.h"

namespace fp {

template <class T> class ComponentType;

// A polyline of two-sided segments (it collides from both sides, whatever the winding), for
// tracks, slopes and container outlines. Has no area, so it never moves: use it on static or
// kinematic bodies.
class EdgeCollider2D : public Collider2D {
 public:
  std::vector<glm::vec2> points;  // object space, scene units
  bool closed = false;            // also join the last point to the first

  static void describe(ComponentType<EdgeCollider2D>& t);

  void outline(detail::Outline2D& out) const override;
};

}  // namespace fp
