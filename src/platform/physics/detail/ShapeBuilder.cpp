/*
 * Turns a collider's outline into Box2D shapes on a given body and appends their stored ids to the
 * caller's list. An outline goes from object space through the world into the body's frame in
 * metres; boxes and polygons then pass through a convex hull, while circles and edges are created
 * directly. A collider that cannot be used is logged and adds no ids. The size of a body's
 * thinnest shape can be read back afterwards.
 */
#include "platform/physics/detail/ShapeBuilder.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "platform/log/Log.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsRules.h"
#include "platform/physics/detail/Box2DUnits.h"
#include "platform/scene/GameObject.h"

namespace fp::detail {
namespace {

constexpr float kLinearSlop = 0.005f;  // Box2D's, metres

// Twice the signed area of the triangle o, a, b: positive for a left turn, zero when the points
// are in line. For (0,0), (1,0), (0,1) it is 1.
float cross(glm::vec2 o, glm::vec2 a, glm::vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// Object space (units) to the body's frame (metres).
struct Placement {
  glm::mat4 toWorld;
  b2Transform body;
  b2Vec2 operator()(glm::vec2 p) const {
    const glm::vec4 w = toWorld * glm::vec4(p, 0.0f, 1.0f);
    // Going through world space lets a collider on a child object land correctly on a body that
    // has its own position and turn.
    return b2InvTransformPoint(body, toB2(glm::vec2(w)));
  }
  float scale() const {
    return std::max(glm::length(glm::vec2(toWorld[0])), glm::length(glm::vec2(toWorld[1])));
  }
};

b2ShapeDef shapeDef(Collider2D& c, b2Filter filter) {
  b2ShapeDef def = b2DefaultShapeDef();
  def.material.friction = c.friction;
  def.material.restitution = c.restitution;
  // Box2D multiplies density by an area in square metres, which holds the same squared factor, so
  // a 1 by 1 unit square of density 1 keeps mass 1.
  def.density = c.density / (kMetresPerUnit * kMetresPerUnit);  // mass per unit area stays put
  def.isSensor = c.isTrigger;
  def.filter = filter;
  // Box2D 3 reports nothing unless asked: every collider hears its contacts and triggers.
  def.enableContactEvents = true;
  def.enableSensorEvents = true;
  // The shape holds a bare pointer, so it must be destroyed before its collider is.
  def.userData = &c;
  return def;
}

void buildPolygon(Collider2D& c, const Placement& place, const std::vector<glm::vec2>& pts, b2BodyId body,
                  const b2ShapeDef& def, std::vector<std::uint64_t>& out) {
  std::vector<glm::vec2> metres;
  metres.reserve(pts.size());
  for (glm::vec2 p : pts) {
    const b2Vec2 m = place(p);
    metres.push_back({m.x, m.y});
  }
  // The points are already metres here, so the weld distance of half a slop, 0.0025, is in metres
  // too.
  const std::vector<glm::vec2> hull = convexHull(metres, 0.5f * kLinearSlop);
  b2Hull h{};
  // The upper bound protects the fixed array below. A hull outside these limits leaves h.count at
  // 0 and ends in the warning.
  if (hull.size() >= 3 && hull.size() <= B2_MAX_POLYGON_VERTICES) {
    b2Vec2 v[B2_MAX_POLYGON_VERTICES];
    for (size_t i = 0; i < hull.size(); ++i) v[i] = {hull[i].x, hull[i].y};
    h = b2ComputeHull(v, static_cast<int>(hull.size()));
  }
  if (h.count < 3) {
    log::warn("physics: collider on '{}' has no usable convex outline ({} points); it gets no shape",
              c.gameObject().path(), pts.size());
    return;
  }
  if (hull.size() < pts.size() && pts.size() > 4)
    log::warn("physics: polygon on '{}' is not convex; its convex hull is used", c.gameObject().path());
  const b2Polygon polygon = b2MakePolygon(&h, 0.0f);
  out.push_back(b2StoreShapeId(b2CreatePolygonShape(body, &def, &polygon)));
}

}  // namespace

// Builds the hull as a lower chain from left to right and an upper chain back, giving
// counterclockwise points. Points in line are dropped too, as the turn test pops on zero: (0,0),
// (1,0), (2,0), (2,2), (0,2) loses (1,0) and keeps the four corners. An empty result means no
// usable hull.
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
  // Starts at the point before the rightmost one, which already ends the lower chain; t keeps the
  // lower chain from being popped.
  for (size_t i = unique.size() - 1, t = k + 1; i-- > 0;) {
    while (k >= t && cross(hull[k - 2], hull[k - 1], unique[i]) <= 0) --k;
    hull[k++] = unique[i];
  }
  // The upper chain ends by adding the starting point again, so the last entry is cut.
  hull.resize(k - 1);
  if (hull.size() < 3) return {};
  // Box2D refuses slivers; demand a little area.
  float area = 0;
  // The fan of triangles sums to twice the area, hence the half in the test below.
  for (size_t i = 1; i + 1 < hull.size(); ++i) area += cross(hull[0], hull[i], hull[i + 1]);
  if (area * 0.5f < weld * weld * 4) return {};
  return hull;
}

void buildShapes(Collider2D& c, const glm::mat4& colliderToWorld, b2BodyId body, b2Filter filter,
                 std::vector<std::uint64_t>& out) {
  if (std::string why = physics::colliderRefusal(c, colliderToWorld); !why.empty()) {
    log::warn("physics: collider on '{}' gets no shape: {}", c.gameObject().path(), why);
    return;
  }
  detail::Outline2D o;
  c.outline(o);
  // The body's pose is read now, so it must be set before its shapes are built.
  const Placement place{colliderToWorld, b2Body_GetTransform(body)};
  const b2ShapeDef def = shapeDef(c, filter);
  switch (o.kind) {
    case Outline2D::Kind::Circle: {
      const float r = toB2(o.radius * place.scale());
      // Written as a negated comparison so that a NaN radius is refused as well.
      if (!(r > kLinearSlop)) {
        log::warn("physics: circle on '{}' has radius {}; it gets no shape", c.gameObject().path(), o.radius);
        return;
      }
      const b2Circle circle{place(o.center), r};
      out.push_back(b2StoreShapeId(b2CreateCircleShape(body, &def, &circle)));
      return;
    }
    case Outline2D::Kind::Box: {
      const float a = glm::radians(o.angleDegrees);
      const glm::vec2 ax{std::cos(a) * o.halfSize.x, std::sin(a) * o.halfSize.x};
      const glm::vec2 ay{-std::sin(a) * o.halfSize.y, std::cos(a) * o.halfSize.y};
      // Corners are placed one by one, so uneven scaling of a turned box gives a slanted, still
      // convex, shape.
      buildPolygon(c, place, {o.center - ax - ay, o.center + ax - ay, o.center + ax + ay, o.center - ax + ay},
                   body, def, out);
      return;
    }
    case Outline2D::Kind::Polygon:
      buildPolygon(c, place, o.points, body, def, out);
      return;
    case Outline2D::Kind::Edges: {
      const size_t n = o.points.size();
      // Four points make 3 segments open and 4 closed. Two points make 1 either way, since closing
      // them would repeat the same segment.
      const size_t segments = n < 2 ? 0 : (o.closed && n > 2 ? n : n - 1);
      const size_t before = out.size();
      for (size_t i = 0; i < segments; ++i) {
        const b2Segment s{place(o.points[i]), place(o.points[(i + 1) % n])};
        if (b2DistanceSquared(s.point1, s.point2) < kLinearSlop * kLinearSlop) continue;
        out.push_back(b2StoreShapeId(b2CreateSegmentShape(body, &def, &s)));
      }
      // The list may already hold ids from other colliders, so growth is tested rather than
      // emptiness.
      if (out.size() == before)
        log::warn("physics: edge collider on '{}' needs two distinct points; it gets no shape",
                  c.gameObject().path());
      return;
    }
  }
}

// Half the thinnest side over all shapes on the body, in metres: a 0.4 by 0.1 box gives 0.05. A
// body without shapes gives 0, and so does one with a segment lying along an axis of its frame.
float smallestExtent(b2BodyId body) {
  const int count = b2Body_GetShapeCount(body);
  if (count == 0) return 0.0f;
  std::vector<b2ShapeId> shapes(count);
  b2Body_GetShapes(body, shapes.data(), count);
  float extent = FLT_MAX;
  for (b2ShapeId s : shapes) {
    // The box in the body's frame (Box2D's own is in the world's, turned with the body).
    b2AABB box;
    switch (b2Shape_GetType(s)) {
      case b2_circleShape: {
        const b2Circle c = b2Shape_GetCircle(s);
        box = b2ComputeCircleAABB(&c, b2Transform_identity);
        break;
      }
      case b2_polygonShape: {
        const b2Polygon p = b2Shape_GetPolygon(s);
        box = b2ComputePolygonAABB(&p, b2Transform_identity);
        break;
      }
      case b2_segmentShape: {
        const b2Segment g = b2Shape_GetSegment(s);
        box = b2ComputeSegmentAABB(&g, b2Transform_identity);
        break;
      }
      default: box = b2Shape_GetAABB(s); break;
    }
    extent = std::min(extent, 0.5f * std::min(box.upperBound.x - box.lowerBound.x, box.upperBound.y - box.lowerBound.y));
  }
  return extent;
}

}  // namespace fp::detail
