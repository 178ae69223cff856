#pragma once
// Contacts that Box2D never reports: kinematic bodies touching other kinematic or static
// colliders (Box2D 3.1, like 2.4, pairs a body only with dynamic ones; its sensors do see them,
// but World2D leaves those pairs to this pass so that they are found along fast moves too). After
// each step every enabled kinematic body looks for such colliders over the region it swept,
// tests the shapes (exactly at the end of the step, and along the sweep for fast movers) and
// reports each pair once when it starts to touch; a pair must separate before it is reported
// again.

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include <box2d/box2d.h>

namespace fp::detail {

class KinematicContacts {
 public:
  struct Moved {
    b2BodyId body;
    b2Transform before;  // pose at the start of the step
  };
  // point in metres, normal from a towards b
  using Began = std::function<void(b2ShapeId a, b2ShapeId b, b2Vec2 point, b2Vec2 normal)>;

  void update(b2WorldId world, const std::vector<Moved>& kinematic, const Began& began);
  // A shape that leaves (destroyed, or its body disabled) ends its pairs. Shapes are stored ids.
  void forget(std::uint64_t shape);
  void forget(b2BodyId body);
  size_t touching() const { return touching_.size(); }

 private:
  using Pair = std::pair<std::uint64_t, std::uint64_t>;  // stored shape ids, smaller first
  std::vector<Pair> touching_, now_;
  std::vector<b2ShapeId> candidates_, own_;
};

}  // namespace fp::detail
