#include "platform/physics/detail/KinematicContacts.h"

#include <algorithm>

namespace fp::detail {
namespace {

b2Sweep sweepOf(const b2Transform& from, const b2Transform& to) {
  b2Sweep s;
  s.localCenter.SetZero();
  s.c0 = from.p;
  s.c = to.p;
  s.a0 = from.q.GetAngle();
  s.a = to.q.GetAngle();
  s.alpha0 = 0;
  return s;
}

// A point and normal for the report: the manifold where Box2D has one for the pair, else the
// centres of the two boxes.
void contactPoint(b2Fixture* a, int ia, const b2Transform& xa, b2Fixture* b, int ib, const b2Transform& xb,
                  b2Vec2& point, b2Vec2& normal) {
  b2Manifold m;
  m.pointCount = 0;
  const b2Shape* sa = a->GetShape();
  const b2Shape* sb = b->GetShape();
  using T = b2Shape::Type;
  bool flipped = false;
  const T ta = sa->GetType(), tb = sb->GetType();
  if (ta == T::e_polygon && tb == T::e_polygon)
    b2CollidePolygons(&m, static_cast<const b2PolygonShape*>(sa), xa, static_cast<const b2PolygonShape*>(sb), xb);
  else if (ta == T::e_polygon && tb == T::e_circle)
    b2CollidePolygonAndCircle(&m, static_cast<const b2PolygonShape*>(sa), xa, static_cast<const b2CircleShape*>(sb), xb);
  else if (ta == T::e_circle && tb == T::e_polygon) {
    b2CollidePolygonAndCircle(&m, static_cast<const b2PolygonShape*>(sb), xb, static_cast<const b2CircleShape*>(sa), xa);
    flipped = true;
  } else if (ta == T::e_circle && tb == T::e_circle)
    b2CollideCircles(&m, static_cast<const b2CircleShape*>(sa), xa, static_cast<const b2CircleShape*>(sb), xb);
  if (m.pointCount > 0) {
    b2WorldManifold wm;
    if (flipped)
      wm.Initialize(&m, xb, sb->m_radius, xa, sa->m_radius);
    else
      wm.Initialize(&m, xa, sa->m_radius, xb, sb->m_radius);
    point = m.pointCount == 2 ? 0.5f * (wm.points[0] + wm.points[1]) : wm.points[0];
    normal = flipped ? -wm.normal : wm.normal;
    return;
  }
  b2AABB boxA, boxB;
  sa->ComputeAABB(&boxA, xa, ia);
  sb->ComputeAABB(&boxB, xb, ib);
  point = 0.5f * (boxA.GetCenter() + boxB.GetCenter());
  normal = boxB.GetCenter() - boxA.GetCenter();
  if (normal.Normalize() < b2_epsilon) normal.Set(0, 1);
}

bool touchingAlongSweep(b2Fixture* a, int ia, const b2Sweep& sa, b2Fixture* b, int ib, const b2Sweep& sb) {
  b2TOIInput in;
  in.proxyA.Set(a->GetShape(), ia);
  in.proxyB.Set(b->GetShape(), ib);
  in.sweepA = sa;
  in.sweepB = sb;
  in.tMax = 1.0f;
  b2TOIOutput out;
  b2TimeOfImpact(&out, &in);
  return out.state == b2TOIOutput::e_touching || out.state == b2TOIOutput::e_overlapped;
}

struct Query : b2QueryCallback {
  std::vector<b2Fixture*>* out;
  const b2Body* self;
  bool ReportFixture(b2Fixture* f) override {
    if (f->GetBody() != self && f->GetBody()->GetType() != b2_dynamicBody) out->push_back(f);
    return true;
  }
};

}  // namespace

void KinematicContacts::update(b2World& world, const std::vector<Moved>& kinematic, const Filter& filter,
                               const Began& began) {
  now_.clear();
  for (const Moved& k : kinematic) {
    b2Body* body = k.body;
    const b2Transform& xa = body->GetTransform();
    const bool moved = !(k.before.p == xa.p) || k.before.q.s != xa.q.s || k.before.q.c != xa.q.c;
    for (b2Fixture* fa = body->GetFixtureList(); fa; fa = fa->GetNext()) {
      for (int ia = 0; ia < fa->GetShape()->GetChildCount(); ++ia) {
        candidates_.clear();
        Query q;
        q.out = &candidates_;
        q.self = body;
        b2AABB from, to, region;
        fa->GetShape()->ComputeAABB(&from, k.before, ia);
        fa->GetShape()->ComputeAABB(&to, xa, ia);
        region.Combine(from, to);
        world.QueryAABB(&q, region);
        for (b2Fixture* fb : candidates_) {
          b2Body* other = fb->GetBody();
          // Two kinematic bodies are tested from both sides (only the one that moved may find
          // the other); the pair list reports them once.
          if (!filter(fa, fb)) continue;
          for (int ib = 0; ib < fb->GetShape()->GetChildCount(); ++ib) {
            const b2Transform& xb = other->GetTransform();
            bool touch = b2TestOverlap(fa->GetShape(), ia, fb->GetShape(), ib, xa, xb);
            if (!touch && moved) {
              b2Transform xbBefore = xb;
              for (const Moved& m : kinematic)
                if (m.body == other) xbBefore = m.before;
              touch = touchingAlongSweep(fa, ia, sweepOf(k.before, xa), fb, ib, sweepOf(xbBefore, xb));
            }
            if (!touch) continue;
            const auto key = fa < fb ? std::make_pair(fa, fb) : std::make_pair(fb, fa);
            if (std::find(now_.begin(), now_.end(), key) != now_.end()) break;  // seen from its side
            now_.push_back(key);
            if (std::find(touching_.begin(), touching_.end(), key) == touching_.end()) {
              b2Vec2 point, normal;
              contactPoint(fa, ia, xa, fb, ib, xb, point, normal);
              began(fa, fb, point, normal);
            }
            break;
          }
        }
      }
    }
  }
  touching_.swap(now_);
}

void KinematicContacts::forget(const b2Fixture* f) {
  std::erase_if(touching_, [f](const auto& p) { return p.first == f || p.second == f; });
}

void KinematicContacts::forget(const b2Body* body) {
  std::erase_if(touching_, [body](const auto& p) { return p.first->GetBody() == body || p.second->GetBody() == body; });
}

}  // namespace fp::detail
