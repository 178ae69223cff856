// Ray casts, point queries and settings of the 2D world.
#include <algorithm>
#include <cmath>

#include "platform/physics/Collider2D.h"
#include "platform/physics/detail/Units.h"
#include "platform/physics/detail/World2D.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"

namespace fp {

using detail::fromB2;
using detail::toB2;

namespace {

bool onMask(const Collider2D& c, std::uint32_t mask) {
  const int layer = c.gameObject().layer();
  return layer >= 0 && layer < 32 && ((mask >> layer) & 1u);
}

struct Ray : b2RayCastCallback {
  std::uint32_t mask;
  bool hitTriggers;
  b2Fixture* best = nullptr;
  b2Vec2 point, normal;
  float fraction = 1;
  float ReportFixture(b2Fixture* f, const b2Vec2& p, const b2Vec2& n, float frac) override {
    const auto* c = reinterpret_cast<const Collider2D*>(f->GetUserData().pointer);
    if (!c || !onMask(*c, mask) || (f->IsSensor() && !hitTriggers)) return -1;  // not there
    best = f;
    point = p;
    normal = n;
    fraction = frac;
    return frac;  // only nearer hits from now on
  }
};

struct PointQuery : b2QueryCallback {
  b2Vec2 p;
  std::uint32_t mask;
  std::vector<Collider2D*>* out;
  bool ReportFixture(b2Fixture* f) override {
    auto* c = reinterpret_cast<Collider2D*>(f->GetUserData().pointer);
    if (c && onMask(*c, mask) && f->TestPoint(p) &&
        (out->empty() || out->back() != c))
      out->push_back(c);
    return true;
  }
};

}  // namespace

RaycastHit2D World2D::raycast(glm::vec2 origin, glm::vec2 direction, float distance, std::uint32_t layerMask,
                              bool hitTriggers) {
  RaycastHit2D hit;
  const float len = glm::length(direction);
  if (!(len > 0) || !(distance > 0) || !std::isfinite(distance)) return hit;
  flushPending();
  const glm::vec2 end = origin + direction / len * distance;
  if (glm::distance(origin, end) * detail::kMetresPerUnit < b2_epsilon) return hit;
  Ray ray;
  ray.mask = layerMask;
  ray.hitTriggers = hitTriggers;
  world_->RayCast(&ray, toB2(origin), toB2(end));
  if (!ray.best) return hit;
  hit.collider = reinterpret_cast<Collider2D*>(ray.best->GetUserData().pointer);
  hit.object = &hit.collider->gameObject();
  hit.point = fromB2(ray.point);
  hit.normal = {ray.normal.x, ray.normal.y};
  hit.distance = ray.fraction * distance;
  return hit;
}

void World2D::overlapPoint(glm::vec2 point, std::uint32_t layerMask, std::vector<Collider2D*>& out) {
  flushPending();
  PointQuery q;
  q.p = toB2(point);
  q.mask = layerMask;
  q.out = &out;
  b2AABB box;
  box.lowerBound = q.p - b2Vec2(b2_linearSlop, b2_linearSlop);
  box.upperBound = q.p + b2Vec2(b2_linearSlop, b2_linearSlop);
  world_->QueryAABB(&q, box);
  // An edge collider of several segments may report itself more than once.
  std::sort(out.begin(), out.end());
  out.erase(std::unique(out.begin(), out.end()), out.end());
}

glm::vec2 World2D::gravity() const { return fromB2(world_->GetGravity()); }
void World2D::setGravity(glm::vec2 g) {
  world_->SetGravity(toB2(g));
  for (b2Body* b = world_->GetBodyList(); b; b = b->GetNext()) b->SetAwake(true);
}

void World2D::setIterations(int velocity, int position) {
  velocityIterations_ = std::max(1, velocity);
  positionIterations_ = std::max(1, position);
}

void World2D::setLayerCollision(int a, int b, bool collide) {
  if (a < 0 || a > 31 || b < 0 || b > 31) {
    log::warn("physics: layer collision {} / {} ignored: layers are 0 to 31", a, b);
    return;
  }
  const std::uint32_t before = layerMatrix_[a];
  if (collide) {
    layerMatrix_[a] |= 1u << b;
    layerMatrix_[b] |= 1u << a;
  } else {
    layerMatrix_[a] &= ~(1u << b);
    layerMatrix_[b] &= ~(1u << a);
  }
  if (before == layerMatrix_[a]) return;
  // Existing contacts between the two layers are re-examined.
  for (b2Body* body = world_->GetBodyList(); body; body = body->GetNext())
    for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) f->Refilter();
}

bool World2D::layersCollide(int a, int b) const {
  if (a < 0 || a > 31 || b < 0 || b > 31) return true;
  return (layerMatrix_[a] >> b) & 1u;
}

}  // namespace fp
