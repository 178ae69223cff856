// Ray casts, point queries and settings of the 2D world.
#include <algorithm>
#include <bit>
#include <cfloat>
#include <cmath>

#include "platform/physics/Collider2D.h"
#include "platform/scene/WorldLimits.h"
#include "platform/physics/detail/ShapePairs.h"
#include "platform/physics/detail/Box2DUnits.h"
#include "platform/physics/detail/World2D.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"

namespace fp {

using detail::fromB2;
using detail::toB2;

namespace {

// Layers live in a shape's filter: its category is its layer's bit, its mask the layers it meets.
// A layer outside 0..31 meets every layer and no query; queries carry a bit of their own.
constexpr std::uint64_t kOddLayerBit = 1ull << 32;
constexpr std::uint64_t kQueryBit = 1ull << 63;

struct Ray {
  bool hitTriggers = true;
  b2ShapeId best = b2_nullShapeId;
  b2Vec2 point{}, normal{};
  float fraction = 1;
};

float rayHit(b2ShapeId shape, b2Vec2 point, b2Vec2 normal, float fraction, void* context) {
  auto& ray = *static_cast<Ray*>(context);
  if (!b2Shape_GetUserData(shape) || (b2Shape_IsSensor(shape) && !ray.hitTriggers)) return -1;  // not there
  // Box2D 3 reports a shape holding the origin as a hit at 0 with no normal; 2.4 did not, and
  // the ray is to find the next one.
  if (fraction == 0 && normal.x == 0 && normal.y == 0) return -1;
  ray.best = shape;
  ray.point = point;
  ray.normal = normal;
  ray.fraction = fraction;
  return fraction;  // only nearer hits from now on
}

struct PointQuery {
  b2Vec2 p;
  std::vector<Collider2D*>* out;
};

bool pointHit(b2ShapeId shape, void* context) {
  auto& q = *static_cast<PointQuery*>(context);
  auto* c = static_cast<Collider2D*>(b2Shape_GetUserData(shape));
  if (c && b2Shape_TestPoint(shape, q.p) && (q.out->empty() || q.out->back() != c)) q.out->push_back(c);
  return true;
}

b2QueryFilter queryFilter(std::uint32_t layerMask) { return {kQueryBit, layerMask}; }

}  // namespace

b2Filter World2D::filterFor(int layer) const {
  b2Filter f = b2DefaultFilter();
  if (layer < 0 || layer > 31) {
    f.categoryBits = kOddLayerBit;
    f.maskBits = ~0ull;
  } else {
    f.categoryBits = 1ull << layer;
    f.maskBits = layerMatrix_[layer] | kOddLayerBit | kQueryBit;
  }
  return f;
}

RaycastHit2D World2D::raycast(glm::vec2 origin, glm::vec2 direction, float distance, std::uint32_t layerMask,
                              bool hitTriggers) {
  RaycastHit2D hit;
  const float len = glm::length(direction);
  if (!(len > 0) || !(distance > 0) || !std::isfinite(distance)) return hit;
  flushPending();
  const glm::vec2 end = origin + direction / len * distance;
  // Box2D asserts on a ray that starts or ends past its bounds; nothing lies out there.
  if (!world::inside(origin) || !std::isfinite(end.x) || !std::isfinite(end.y) ||
      glm::distance(origin, end) > 4 * world::kExtent) {
    log::debug("physics: a ray from ({}, {}) over {} units reaches past the world's edge; it hits nothing", origin.x,
               origin.y, distance);
    return hit;
  }
  if (glm::distance(origin, end) * detail::kMetresPerUnit < FLT_EPSILON) return hit;
  Ray ray;
  ray.hitTriggers = hitTriggers;
  const b2Vec2 from = toB2(origin);
  b2World_CastRay(world_, from, b2Sub(toB2(end), from), queryFilter(layerMask), rayHit, &ray);
  if (B2_IS_NULL(ray.best)) return hit;
  hit.collider = static_cast<Collider2D*>(b2Shape_GetUserData(ray.best));
  hit.object = &hit.collider->gameObject();
  hit.point = fromB2(ray.point);
  hit.normal = {ray.normal.x, ray.normal.y};
  hit.distance = ray.fraction * distance;
  return hit;
}

void World2D::overlapPoint(glm::vec2 point, std::uint32_t layerMask, std::vector<Collider2D*>& out) {
  if (!world::inside(point)) return;  // nothing lies past the world's edge (and Box2D would assert)
  flushPending();
  PointQuery q{toB2(point), &out};
  const float slop = 0.005f;  // Box2D's linear slop, metres
  const b2AABB box{{q.p.x - slop, q.p.y - slop}, {q.p.x + slop, q.p.y + slop}};
  b2World_OverlapAABB(world_, box, queryFilter(layerMask), pointHit, &q);
  // An edge collider of several segments may report itself more than once.
  std::sort(out.begin(), out.end());
  out.erase(std::unique(out.begin(), out.end()), out.end());
}

glm::vec2 World2D::gravity() const { return fromB2(b2World_GetGravity(world_)); }

void World2D::setGravity(glm::vec2 g) {
  b2World_SetGravity(world_, toB2(g));
  for (const Record& r : records_)
    if (B2_IS_NON_NULL(r.body) && b2Body_IsEnabled(r.body) && b2Body_GetType(r.body) == b2_dynamicBody)
      b2Body_SetAwake(r.body, true);
}

void World2D::setIterations(int velocity, int position) {
  subSteps_ = std::clamp(velocity / 2, 1, 8);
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
  // The shapes on the two layers take their new filters. Box2D 3 drops every contact of a
  // shape whose filter changes; pairs that touched and still may touch are not new touches.
  std::vector<b2ShapeId> shapes;
  std::vector<b2ContactData> touching;
  for (const Record& r : records_) {
    if (B2_IS_NULL(r.body)) continue;
    shapes.resize(b2Body_GetShapeCount(r.body));
    const int n = b2Body_GetShapes(r.body, shapes.data(), static_cast<int>(shapes.size()));
    for (int i = 0; i < n; ++i) {
      const b2Filter now = b2Shape_GetFilter(shapes[i]);
      const int layer = std::countr_zero(now.categoryBits);
      if (layer != a && layer != b) continue;
      touching.resize(b2Shape_GetContactCapacity(shapes[i]));
      const int t = b2Shape_GetContactData(shapes[i], touching.data(), static_cast<int>(touching.size()));
      for (int k = 0; k < t; ++k) {
        const b2Filter fa = b2Shape_GetFilter(touching[k].shapeIdA), fb = b2Shape_GetFilter(touching[k].shapeIdB);
        const int la = std::countr_zero(fa.categoryBits), lb = std::countr_zero(fb.categoryBits);
        if (layersCollide(la, lb))
          stillTouching_.push_back(detail::pairKey(touching[k].shapeIdA, touching[k].shapeIdB));
      }
      b2Shape_SetFilter(shapes[i], filterFor(layer));
    }
  }
}

bool World2D::layersCollide(int a, int b) const {
  if (a < 0 || a > 31 || b < 0 || b > 31) return true;
  return (layerMatrix_[a] >> b) & 1u;
}

}  // namespace fp
