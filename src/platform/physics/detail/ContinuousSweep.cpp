/*
 * Puts a body back where it first met a static or kinematic shape during the step. sweep()
 * rebuilds the motion from the pose before the step and the current one, collects the shapes
 * around that path and keeps the earliest time of impact. The body is then set to the pose at that
 * moment and loses its velocity into the surface. It has to run after the step, with a pose saved
 * before it. candidates_ and own_ are scratch lists that carry nothing from one call to the next.
 */
#include "platform/physics/detail/ContinuousSweep.h"

#include <algorithm>
#include <cfloat>

#include "platform/physics/detail/ShapePairs.h"

namespace fp::detail {
namespace {

constexpr float kLinearSlop = 0.005f;  // Box2D's, metres

struct Query {
  std::vector<b2ShapeId>* out;
  b2BodyId self;
};

// Leaves out the swept body itself, dynamic bodies and sensors, so solid obstacles remain.
// Returning true makes Box2D go on with the query.
bool collect(b2ShapeId s, void* context) {
  auto& q = *static_cast<Query*>(context);
  const b2BodyId body = b2Shape_GetBody(s);
  if (!B2_ID_EQUALS(body, q.self) && b2Body_GetType(body) != b2_dynamicBody && !b2Shape_IsSensor(s))
    q.out->push_back(s);
  return true;
}

}  // namespace

void ContinuousSweep::sweep(b2WorldId world, b2BodyId body, const b2Transform& before, float extent) {
  const b2Transform after = b2Body_GetTransform(body);
  // Compared as squares to spare a root: with extent 0.1 a move of 0.08 gives 0.0064 <= 0.01 and
  // ends here.
  if (b2DistanceSquared(before.p, after.p) <= extent * extent) return;

  b2Sweep sa;
  // A b2Sweep follows the centre of mass and not the body's origin, so both end positions are
  // computed for that point.
  sa.localCenter = b2Body_GetLocalCenterOfMass(body);
  sa.c1 = b2TransformPoint(before, sa.localCenter);
  sa.c2 = b2Body_GetWorldCenterOfMass(body);
  sa.q1 = before.q;
  sa.q2 = after.q;

  // Fraction of the step, 1 being its end. Each hit must beat the best so far, so the earliest one
  // over all shape pairs wins.
  float best = 1.0f;
  b2ShapeId hitA = b2_nullShapeId, hitB = b2_nullShapeId;
  own_.resize(b2Body_GetShapeCount(body));
  const int n = b2Body_GetShapes(body, own_.data(), static_cast<int>(own_.size()));
  const b2QueryFilter everything{~0ull, ~0ull};
  for (int i = 0; i < n; ++i) {
    const b2ShapeId fa = own_[i];
    if (b2Shape_IsSensor(fa)) continue;
    const b2ShapeProxy pa = proxyOf(fa);
    candidates_.clear();
    Query q{&candidates_, body};
    // The box spans both poses, so a thin shape lying wholly between them is found too.
    b2World_OverlapAABB(world, b2AABB_Union(boxOf(pa, before), boxOf(pa, after)), everything, collect, &q);
    for (b2ShapeId fb : candidates_) {
      if (!filtersMeet(fa, fb)) continue;
      const b2Transform xb = b2Body_GetTransform(b2Shape_GetBody(fb));
      b2DistanceInput din;
      din.proxyA = pa;
      din.proxyB = proxyOf(fb);
      din.transformA = before;
      din.transformB = xb;
      din.useRadii = true;
      b2SimplexCache cache{};
      const b2DistanceOutput dout = b2ShapeDistance(&din, &cache, nullptr, 0);
      // The limit is 4 * 0.005 = 0.02 m at the start pose. Without it, a body sliding along a
      // floor could hit at fraction 0 and be put back every step.
      if (dout.distance < 4 * kLinearSlop) continue;  // already touching: the solver's job

      b2TOIInput in;
      in.proxyA = din.proxyA;
      in.proxyB = din.proxyB;
      in.sweepA = sa;
      // The obstacle is taken as standing at its pose after the step, hence the same transform for
      // both ends.
      in.sweepB = sweepOf(xb, xb);
      in.maxFraction = 1.0f;
      const b2TOIOutput out = b2TimeOfImpact(&in);
      if (out.state == b2_toiStateHit && out.fraction < best) {
        best = out.fraction;
        hitA = fa;
        hitB = fb;
      }
    }
  }
  if (B2_IS_NULL(hitA)) return;

  const b2Transform at = b2GetSweepTransform(&sa, best);
  b2Body_SetTransform(body, at.p, at.q);
  // Velocity into the surface goes; sliding along it stays.
  b2DistanceInput din;
  din.proxyA = proxyOf(hitA);
  din.proxyB = proxyOf(hitB);
  din.transformA = at;
  din.transformB = b2Body_GetTransform(b2Shape_GetBody(hitB));
  // With radii left out, a circle's closest point is its centre, so the two points stay apart and
  // give a direction.
  din.useRadii = false;
  b2SimplexCache cache{};
  const b2DistanceOutput dout = b2ShapeDistance(&din, &cache, nullptr, 0);
  b2Vec2 normal = b2Sub(dout.pointB, dout.pointA);
  if (b2Length(normal) < FLT_EPSILON) return;
  normal = b2Normalize(normal);
  const b2Vec2 v = b2Body_GetLinearVelocity(body);
  // The normal runs from the body to the obstacle, so a positive value is motion into it. For v =
  // (3, -4) and normal (0, -1), into is 4 and (3, 0) remains.
  const float into = b2Dot(v, normal);
  if (into > 0) b2Body_SetLinearVelocity(body, b2MulSub(v, into, normal));
}

}  // namespace fp::detail
