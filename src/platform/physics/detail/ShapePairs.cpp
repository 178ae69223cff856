/*
 * Reads shapes back from Box2D and tests pairs of them at poses the caller passes in, which need
 * not be where the bodies are now. shapesTouch measures the gap between two proxies, while
 * manifoldOf picks Box2D's collide function by the two types. Nothing here changes the world or
 * keeps state between calls.
 */
#include "platform/physics/detail/ShapePairs.h"

#include <cfloat>

namespace fp::detail {

b2ShapeProxy proxyOf(b2ShapeId shape) {
  switch (b2Shape_GetType(shape)) {
    case b2_circleShape: {
      const b2Circle c = b2Shape_GetCircle(shape);
      return b2MakeProxy(&c.center, 1, c.radius);
    }
    case b2_polygonShape: {
      const b2Polygon p = b2Shape_GetPolygon(shape);
      return b2MakeProxy(p.vertices, p.count, p.radius);
    }
    case b2_segmentShape: {
      const b2Segment s = b2Shape_GetSegment(shape);
      // Reads both ends through the address of the first, relying on point1 and point2 lying next
      // to each other in the struct.
      return b2MakeProxy(&s.point1, 2, 0.0f);
    }
    case b2_capsuleShape: {
      const b2Capsule c = b2Shape_GetCapsule(shape);
      return b2MakeProxy(&c.center1, 2, c.radius);
    }
    default: {
      const b2ChainSegment s = b2Shape_GetChainSegment(shape);
      return b2MakeProxy(&s.segment.point1, 2, 0.0f);
    }
  }
}

// Needs at least one point, which seeds both corners. The radius is added after the turn because
// it is the same in every direction: a centre placed at (3, 0) with radius 2 gives (1, -2) to (5,
// 2).
b2AABB boxOf(const b2ShapeProxy& proxy, b2Transform x) {
  b2Vec2 lo = b2TransformPoint(x, proxy.points[0]), hi = lo;
  for (int i = 1; i < proxy.count; ++i) {
    const b2Vec2 p = b2TransformPoint(x, proxy.points[i]);
    lo = b2Min(lo, p);
    hi = b2Max(hi, p);
  }
  const b2Vec2 r{proxy.radius, proxy.radius};
  return {b2Sub(lo, r), b2Add(hi, r)};
}

float skinOf(b2ShapeId shape) { return b2Shape_GetType(shape) == b2_circleShape ? 0.0f : 0.01f; }

bool shapesTouch(b2ShapeId a, b2Transform xa, b2ShapeId b, b2Transform xb) {
  b2DistanceInput in;
  in.proxyA = proxyOf(a);
  in.proxyB = proxyOf(b);
  in.transformA = xa;
  in.transformB = xb;
  in.useRadii = true;
  // An empty cache means no warm start, so the answer does not depend on earlier calls.
  b2SimplexCache cache{};
  const b2DistanceOutput out = b2ShapeDistance(&in, &cache, nullptr, 0);
  // Two polygons touch up to about 0.02 m apart, a polygon and a circle up to 0.01 m, two circles
  // only within the rounding margin.
  return out.distance < skinOf(a) + skinOf(b) + 10.0f * FLT_EPSILON;
}

b2Manifold manifoldOf(b2ShapeId a, b2Transform xa, b2ShapeId b, b2Transform xb) {
  const b2ShapeType ta = b2Shape_GetType(a), tb = b2Shape_GetType(b);
  // Box2D's functions take the pair in one order; the other order flips the normal.
  if (ta == b2_polygonShape && tb == b2_polygonShape) {
    const b2Polygon pa = b2Shape_GetPolygon(a), pb = b2Shape_GetPolygon(b);
    return b2CollidePolygons(&pa, xa, &pb, xb);
  }
  if (ta == b2_circleShape && tb == b2_circleShape) {
    const b2Circle ca = b2Shape_GetCircle(a), cb = b2Shape_GetCircle(b);
    return b2CollideCircles(&ca, xa, &cb, xb);
  }
  if (ta == b2_polygonShape && tb == b2_circleShape) {
    const b2Polygon pa = b2Shape_GetPolygon(a);
    const b2Circle cb = b2Shape_GetCircle(b);
    return b2CollidePolygonAndCircle(&pa, xa, &cb, xb);
  }
  if (ta == b2_segmentShape && tb == b2_circleShape) {
    const b2Segment sa = b2Shape_GetSegment(a);
    const b2Circle cb = b2Shape_GetCircle(b);
    return b2CollideSegmentAndCircle(&sa, xa, &cb, xb);
  }
  if (ta == b2_segmentShape && tb == b2_polygonShape) {
    const b2Segment sa = b2Shape_GetSegment(a);
    const b2Polygon pb = b2Shape_GetPolygon(b);
    return b2CollideSegmentAndPolygon(&sa, xa, &pb, xb);
  }
  // The swapped call has the polygon or segment first, so it recurses no more than once.
  if ((tb == b2_polygonShape && ta == b2_circleShape) || (tb == b2_segmentShape && ta != b2_segmentShape)) {
    b2Manifold m = manifoldOf(b, xb, a, xa);
    m.normal = b2Neg(m.normal);
    return m;
  }
  return b2Manifold{};  // two edges: Box2D has no manifold for them (nor had 2.4)
}

bool filtersMeet(b2ShapeId a, b2ShapeId b) {
  const b2Filter fa = b2Shape_GetFilter(a), fb = b2Shape_GetFilter(b);
  // A shared nonzero group decides alone, whatever the masks say: positive collides, negative does
  // not.
  if (fa.groupIndex == fb.groupIndex && fa.groupIndex != 0) return fa.groupIndex > 0;
  // Both sides must agree: category 1 with mask 3 accepts category 2 with mask 2, but not the
  // other way round, so they do not meet.
  return (fa.maskBits & fb.categoryBits) != 0 && (fa.categoryBits & fb.maskBits) != 0;
}

b2Sweep sweepOf(b2Transform from, b2Transform to) {
  // With a zero local centre the sweep follows the body's origin, not its centre of mass, so the
  // transforms' positions can be used as they are.
  return b2Sweep{b2Vec2_zero, from.p, to.p, from.q, to.q};
}

}  // namespace fp::detail
