#include "platform/physics/detail/ShapeBuilder.h"

#include <algorithm>
#include <cmath>

#include "platform/log/Log.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/detail/Units.h"
#include "platform/scene/GameObject.h"

namespace fp::detail {
namespace {

float cross(glm::vec2 o, glm::vec2 a, glm::vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// Object space (units) to the body's frame (metres).
struct Placement {
  glm::mat4 toWorld;
  b2Transform body;
  b2Vec2 operator()(glm::vec2 p) const {
    const glm::vec4 w = toWorld * glm::vec4(p, 0.0f, 1.0f);
    return b2MulT(body, toB2(glm::vec2(w)));
  }
  float scale() const {
    return std::max(glm::length(glm::vec2(toWorld[0])), glm::length(glm::vec2(toWorld[1])));
  }
};

b2Fixture* attach(Collider2D& c, b2Body& body, const b2Shape& shape) {
  b2FixtureDef def;
  def.shape = &shape;
  def.friction = c.friction;
  def.restitution = c.restitution;
  def.density = c.density / (kMetresPerUnit * kMetresPerUnit);  // mass per unit area stays put
  def.isSensor = c.isTrigger;
  def.userData.pointer = reinterpret_cast<uintptr_t>(&c);
  return body.CreateFixture(&def);
}

void buildPolygon(Collider2D& c, const Placement& place, const std::vector<glm::vec2>& pts,
                  b2Body& body, std::vector<b2Fixture*>& out) {
  std::vector<glm::vec2> metres;
  metres.reserve(pts.size());
  for (glm::vec2 p : pts) {
    const b2Vec2 m = place(p);
    metres.push_back({m.x, m.y});
  }
  const std::vector<glm::vec2> hull = convexHull(metres, 0.5f * b2_linearSlop);
  if (hull.size() < 3 || hull.size() > b2_maxPolygonVertices) {
    log::warn("physics: collider on '{}' has no usable convex outline ({} points); it gets no shape",
              c.gameObject().path(), pts.size());
    return;
  }
  if (hull.size() < pts.size() && pts.size() > 4)
    log::warn("physics: polygon on '{}' is not convex; its convex hull is used", c.gameObject().path());
  b2Vec2 v[b2_maxPolygonVertices];
  for (size_t i = 0; i < hull.size(); ++i) v[i] = {hull[i].x, hull[i].y};
  b2PolygonShape shape;
  shape.Set(v, static_cast<int32>(hull.size()));
  out.push_back(attach(c, body, shape));
}

}  // namespace

std::vector<glm::vec2> convexHull(std::vector<glm::vec2> p, float weld) {
  std::sort(p.begin(), p.end(), [](glm::vec2 a, glm::vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  std::vector<glm::vec2> unique;
  for (glm::vec2 q : p)
    if (std::none_of(unique.begin(), unique.end(), [&](glm::vec2 u) { return glm::distance(u, q) < weld; }))
      unique.push_back(q);
  if (unique.size() < 3) return {};
  std::vector<glm::vec2> hull(2 * unique.size());
  size_t k = 0;
  for (size_t i = 0; i < unique.size(); ++i) {
    while (k >= 2 && cross(hull[k - 2], hull[k - 1], unique[i]) <= 0) --k;
    hull[k++] = unique[i];
  }
  for (size_t i = unique.size() - 1, t = k + 1; i-- > 0;) {
    while (k >= t && cross(hull[k - 2], hull[k - 1], unique[i]) <= 0) --k;
    hull[k++] = unique[i];
  }
  hull.resize(k - 1);
  if (hull.size() < 3) return {};
  // Box2D refuses slivers; demand a little area.
  float area = 0;
  for (size_t i = 1; i + 1 < hull.size(); ++i) area += cross(hull[0], hull[i], hull[i + 1]);
  if (area * 0.5f < weld * weld * 4) return {};
  return hull;
}

void buildFixtures(Collider2D& c, const glm::mat4& colliderToWorld, b2Body& body,
                   std::vector<b2Fixture*>& out) {
  Outline2D o;
  c.outline(o);
  const Placement place{colliderToWorld, body.GetTransform()};
  switch (o.kind) {
    case Outline2D::Kind::Circle: {
      const float r = toB2(o.radius * place.scale());
      if (!(r > b2_linearSlop)) {
        log::warn("physics: circle on '{}' has radius {}; it gets no shape", c.gameObject().path(), o.radius);
        return;
      }
      b2CircleShape shape;
      shape.m_p = place(o.center);
      shape.m_radius = r;
      out.push_back(attach(c, body, shape));
      return;
    }
    case Outline2D::Kind::Box: {
      const float a = glm::radians(o.angleDegrees);
      const glm::vec2 ax{std::cos(a) * o.halfSize.x, std::sin(a) * o.halfSize.x};
      const glm::vec2 ay{-std::sin(a) * o.halfSize.y, std::cos(a) * o.halfSize.y};
      buildPolygon(c, place, {o.center - ax - ay, o.center + ax - ay, o.center + ax + ay, o.center - ax + ay},
                   body, out);
      return;
    }
    case Outline2D::Kind::Polygon:
      buildPolygon(c, place, o.points, body, out);
      return;
    case Outline2D::Kind::Edges: {
      const size_t n = o.points.size();
      const size_t segments = n < 2 ? 0 : (o.closed && n > 2 ? n : n - 1);
      for (size_t i = 0; i < segments; ++i) {
        const b2Vec2 a = place(o.points[i]), b = place(o.points[(i + 1) % n]);
        if (b2DistanceSquared(a, b) < b2_linearSlop * b2_linearSlop) continue;
        b2EdgeShape shape;
        shape.SetTwoSided(a, b);
        out.push_back(attach(c, body, shape));
      }
      if (out.empty())
        log::warn("physics: edge collider on '{}' needs two distinct points; it gets no shape",
                  c.gameObject().path());
      return;
    }
  }
}

}  // namespace fp::detail
