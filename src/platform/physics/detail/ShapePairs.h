#pragma once
// Tests between two Box2D shapes that Box2D 3 keeps to itself, for our own passes (kinematic
// contacts, continuous sweeps): the shape as a distance proxy, its 2.4-style skin, a manifold for
// any pair of our shape kinds, and the filter test.

#include <cstdint>
#include <utility>

#include <box2d/box2d.h>

namespace fp::detail {

// The shape in its body's frame, radius included.
b2ShapeProxy proxyOf(b2ShapeId shape);
// The proxy's bounding box (radius included) placed at `x`.
b2AABB boxOf(const b2ShapeProxy& proxy, b2Transform x);
// Box2D 2.4 gave polygons and edges a skin of 0.01 m that counted as touching; circles none.
float skinOf(b2ShapeId shape);
// True if the two shapes, placed at `xa` and `xb`, touch as Box2D 2.4's overlap test said.
bool shapesTouch(b2ShapeId a, b2Transform xa, b2ShapeId b, b2Transform xb);
// The contact manifold of the two placed shapes (pointCount 0 if they do not touch); normal from
// a to b.
b2Manifold manifoldOf(b2ShapeId a, b2Transform xa, b2ShapeId b, b2Transform xb);
// A pair of stored shape ids in one order, the smaller first.
inline std::pair<std::uint64_t, std::uint64_t> pairKey(b2ShapeId a, b2ShapeId b) {
  const std::uint64_t x = b2StoreShapeId(a), y = b2StoreShapeId(b);
  return x < y ? std::make_pair(x, y) : std::make_pair(y, x);
}
// Layers (filters) let the two shapes collide.
bool filtersMeet(b2ShapeId a, b2ShapeId b);
// A sweep that holds a body still at `x`, or moves it from `from` to `to`, about its origin.
b2Sweep sweepOf(b2Transform from, b2Transform to);

}  // namespace fp::detail
