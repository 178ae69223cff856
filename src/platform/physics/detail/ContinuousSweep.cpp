#include "platform/physics/detail/ContinuousSweep.h"

#include <algorithm>

namespace fp::detail {
namespace {

struct Query : b2QueryCallback {
  std::vector<b2Fixture*>* out;
  const b2Body* self;
  bool ReportFixture(b2Fixture* f) override {
    if (f->GetBody() != self && f->GetBody()->GetType() != b2_dynamicBody && !f->IsSensor()) out->push_back(f);
    return true;
  }
};

}  // namespace

float smallestExtent(const b2Body& body) {
  float extent = b2_maxFloat;
  for (const b2Fixture* f = body.GetFixtureList(); f; f = f->GetNext()) {
    b2AABB box;
    f->GetShape()->ComputeAABB(&box, b2Transform(b2Vec2_zero, b2Rot(0)), 0);
    const b2Vec2 half = box.GetExtents();
    extent = std::min(extent, std::min(half.x, half.y));
  }
  return extent == b2_maxFloat ? 0.0f : extent;
}

void ContinuousSweep::sweep(b2World& world, b2Body& body, const b2Transform& before, float extent,
                            const Filter& filter) {
  const b2Transform after = body.GetTransform();
  if (b2DistanceSquared(before.p, after.p) <= extent * extent) return;

  b2Sweep sa;
  sa.localCenter = body.GetLocalCenter();
  sa.c0 = b2Mul(before, sa.localCenter);
  sa.c = body.GetWorldCenter();
  sa.a0 = before.q.GetAngle();
  sa.a = body.GetAngle();
  sa.alpha0 = 0;

  float best = 1.0f;
  b2Fixture* hitA = nullptr;
  b2Fixture* hitB = nullptr;
  for (b2Fixture* fa = body.GetFixtureList(); fa; fa = fa->GetNext()) {
    if (fa->IsSensor()) continue;
    b2AABB from, to;
    fa->GetShape()->ComputeAABB(&from, before, 0);
    fa->GetShape()->ComputeAABB(&to, after, 0);
    b2AABB region;
    region.Combine(from, to);
    candidates_.clear();
    Query q;
    q.out = &candidates_;
    q.self = &body;
    world.QueryAABB(&q, region);
    for (b2Fixture* fb : candidates_) {
      if (!filter(fa, fb)) continue;
      const b2Transform& xb = fb->GetBody()->GetTransform();
      for (int ib = 0; ib < fb->GetShape()->GetChildCount(); ++ib) {
        b2DistanceInput din;
        din.proxyA.Set(fa->GetShape(), 0);
        din.proxyB.Set(fb->GetShape(), ib);
        din.transformA = before;
        din.transformB = xb;
        din.useRadii = true;
        b2SimplexCache cache;
        cache.count = 0;
        b2DistanceOutput dout;
        b2Distance(&dout, &cache, &din);
        if (dout.distance < 4 * b2_linearSlop) continue;  // already touching: the solver's job

        b2TOIInput in;
        in.proxyA = din.proxyA;
        in.proxyB = din.proxyB;
        in.sweepA = sa;
        in.sweepB.localCenter.SetZero();
        in.sweepB.c0 = in.sweepB.c = xb.p;
        in.sweepB.a0 = in.sweepB.a = xb.q.GetAngle();
        in.sweepB.alpha0 = 0;
        in.tMax = 1.0f;
        b2TOIOutput out;
        b2TimeOfImpact(&out, &in);
        if (out.state == b2TOIOutput::e_touching && out.t < best) {
          best = out.t;
          hitA = fa;
          hitB = fb;
        }
      }
    }
  }
  if (!hitA) return;

  b2Transform at;
  sa.GetTransform(&at, best);
  body.SetTransform(at.p, at.q.GetAngle());
  // Velocity into the surface goes; sliding along it stays.
  b2DistanceInput din;
  din.proxyA.Set(hitA->GetShape(), 0);
  din.proxyB.Set(hitB->GetShape(), 0);
  din.transformA = at;
  din.transformB = hitB->GetBody()->GetTransform();
  din.useRadii = false;
  b2SimplexCache cache;
  cache.count = 0;
  b2DistanceOutput dout;
  b2Distance(&dout, &cache, &din);
  b2Vec2 n = dout.pointB - dout.pointA;
  if (n.Normalize() < b2_epsilon) return;
  b2Vec2 v = body.GetLinearVelocity();
  const float into = b2Dot(v, n);
  if (into > 0) body.SetLinearVelocity(v - into * n);
}

}  // namespace fp::detail
