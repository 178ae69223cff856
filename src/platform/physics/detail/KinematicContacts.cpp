/*
 * Reports when a kinematic shape starts to touch a shape of another kinematic or static body.
 * update() gathers candidates around each body's path, tests them at the end poses and, if those
 * are apart, along the motion, and collects the touching pairs in now_. Pairs not in touching_,
 * the list of the previous update, go to the began callback, and then the lists swap. It relies on
 * being run after each step with the poses from before it, and on forget() being called for shapes
 * that leave.
 */
#include "platform/physics/detail/KinematicContacts.h"

#include <algorithm>
#include <cfloat>

#include "platform/physics/detail/ShapePairs.h"

namespace fp::detail {
namespace {

// The comparison is exact, so the slightest change of pose counts as movement; that costs no more
// than extra sweep tests.
bool same(b2Transform a, b2Transform b) {
  return a.p.x == b.p.x && a.p.y == b.p.y && a.q.c == b.q.c && a.q.s == b.q.s;
}

// A point and normal for the report: the manifold where Box2D has one for the pair, else the
// centres of the two boxes.
void contactPoint(b2ShapeId a, b2Transform xa, b2ShapeId b, b2Transform xb, b2Vec2& point, b2Vec2& normal) {
  const b2Manifold m = manifoldOf(a, xa, b, xb);
  if (m.pointCount > 0) {
    // Two contact points are reported as their midpoint: (0, 0) and (2, 0) give (1, 0).
    point = m.pointCount == 2 ? b2Lerp(m.points[0].point, m.points[1].point, 0.5f) : m.points[0].point;
    normal = m.normal;
    return;
  }
  const b2AABB boxA = b2Shape_GetAABB(a), boxB = b2Shape_GetAABB(b);
  const b2Vec2 ca = b2AABB_Center(boxA), cb = b2AABB_Center(boxB);
  point = b2Lerp(ca, cb, 0.5f);
  normal = b2Sub(cb, ca);
  // Coinciding centres give no direction to normalise, so a fixed one is used.
  if (b2Length(normal) < FLT_EPSILON)
    normal = {0, 1};
  else
    normal = b2Normalize(normal);
}

bool touchingAlongSweep(b2ShapeId a, const b2Sweep& sa, b2ShapeId b, const b2Sweep& sb) {
  b2TOIInput in;
  in.proxyA = proxyOf(a);
  in.proxyB = proxyOf(b);
  in.sweepA = sa;
  in.sweepB = sb;
  in.maxFraction = 1.0f;
  const b2TOIOutput out = b2TimeOfImpact(&in);
  // Overlapped covers shapes that are already inside one another when the sweep begins.
  return out.state == b2_toiStateHit || out.state == b2_toiStateOverlapped;
}

struct Query {
  std::vector<b2ShapeId>* out;
  b2BodyId self;
};

// Sensors are kept here, so trigger pairs without a dynamic body are found as well.
bool collect(b2ShapeId s, void* context) {
  auto& q = *static_cast<Query*>(context);
  const b2BodyId body = b2Shape_GetBody(s);
  if (!B2_ID_EQUALS(body, q.self) && b2Body_GetType(body) != b2_dynamicBody) q.out->push_back(s);
  return true;
}

}  // namespace

void KinematicContacts::update(b2WorldId world, const std::vector<Moved>& kinematic, const Began& began) {
  now_.clear();
  const b2QueryFilter everything{~0ull, ~0ull};
  for (const Moved& k : kinematic) {
    const b2BodyId body = k.body;
    // Validity is tested first because Box2D's other body calls need a live id.
    if (!b2Body_IsValid(body) || !b2Body_IsEnabled(body)) continue;
    const b2Transform xa = b2Body_GetTransform(body);
    const bool moved = !same(k.before, xa);
    own_.resize(b2Body_GetShapeCount(body));
    const int n = b2Body_GetShapes(body, own_.data(), static_cast<int>(own_.size()));
    for (int ia = 0; ia < n; ++ia) {
      const b2ShapeId fa = own_[ia];
      candidates_.clear();
      Query q{&candidates_, body};
      const b2ShapeProxy pa = proxyOf(fa);
      b2AABB region = b2AABB_Union(boxOf(pa, k.before), boxOf(pa, xa));
      const float r = skinOf(fa);
      // Widened by r on every side, so that a shape just outside the bare boxes still becomes a
      // candidate.
      region.lowerBound = b2Sub(region.lowerBound, {r, r});
      region.upperBound = b2Add(region.upperBound, {r, r});
      b2World_OverlapAABB(world, region, everything, collect, &q);
      for (b2ShapeId fb : candidates_) {
        if (!filtersMeet(fa, fb)) continue;
        const b2BodyId other = b2Shape_GetBody(fb);
        const b2Transform xb = b2Body_GetTransform(other);
        bool touch = shapesTouch(fa, xa, fb, xb);
        // A body that crossed a thin wall within the step may be clear of it at the end; the sweep
        // still counts that as a touch.
        if (!touch && moved) {
          // Two kinematic bodies are tested from both sides (only the one that moved may find
          // the other); the pair list reports them once.
          b2Transform xbBefore = xb;
          // A body that is not in the list keeps xb at both ends, so it is treated as standing
          // still.
          for (const Moved& m : kinematic)
            if (B2_ID_EQUALS(m.body, other)) xbBefore = m.before;
          touch = touchingAlongSweep(fa, sweepOf(k.before, xa), fb, sweepOf(xbBefore, xb));
        }
        if (!touch) continue;
        // The smaller stored id comes first, so both orders of the two shapes give the same key.
        const Pair key = pairKey(fa, fb);
        if (std::find(now_.begin(), now_.end(), key) != now_.end()) continue;  // seen from its side
        now_.push_back(key);
        if (std::find(touching_.begin(), touching_.end(), key) == touching_.end()) {
          b2Vec2 point, normal;
          contactPoint(fa, xa, fb, xb, point, normal);
          // The callback runs in the middle of the loops over own_ and candidates_, so it must not
          // call update() again.
          began(fa, fb, point, normal);
        }
      }
    }
  }
  // A pair missing from the new list has separated, and its next touch is reported afresh.
  touching_.swap(now_);
}

// Compares stored ids alone, so it also works once the shape is destroyed.
void KinematicContacts::forget(std::uint64_t shape) {
  std::erase_if(touching_, [shape](const Pair& p) { return p.first == shape || p.second == shape; });
}

// Finds a pair's bodies through its live shapes, so it must be called before the body's shapes are
// destroyed; pairs whose shapes are both gone are not matched.
void KinematicContacts::forget(b2BodyId body) {
  std::erase_if(touching_, [body](const Pair& p) {
    const b2ShapeId a = b2LoadShapeId(p.first), b = b2LoadShapeId(p.second);
    return (b2Shape_IsValid(a) && B2_ID_EQUALS(b2Shape_GetBody(a), body)) ||
           (b2Shape_IsValid(b) && B2_ID_EQUALS(b2Shape_GetBody(b), body));
  });
}

}  // namespace fp::detail
