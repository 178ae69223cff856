// Contacts of the 2D world: gathering Box2D's events after the step, delivery after that.
#include <algorithm>
#include <cmath>

#include "platform/physics/Collider2D.h"
#include "platform/physics/detail/ShapePairs.h"
#include "platform/physics/detail/Box2DUnits.h"
#include "platform/physics/detail/World2D.h"
#include "platform/scene/GameObject.h"

namespace fp {

using detail::fromB2;

namespace {

Collider2D* colliderOf(b2ShapeId s) { return static_cast<Collider2D*>(b2Shape_GetUserData(s)); }

bool onDynamicBody(b2ShapeId s) { return b2Body_GetType(b2Shape_GetBody(s)) == b2_dynamicBody; }

glm::vec2 centreOf(b2ShapeId s) {
  const b2AABB box = b2Shape_GetAABB(s);
  return {0.5f * (box.lowerBound.x + box.upperBound.x), 0.5f * (box.lowerBound.y + box.upperBound.y)};
}

}  // namespace

void World2D::gatherEvents() {
  const b2ContactEvents contacts = b2World_GetContactEvents(world_);
  for (int i = 0; i < contacts.beginCount; ++i) {
    const b2ContactBeginTouchEvent& e = contacts.beginEvents[i];
    Collider2D* a = colliderOf(e.shapeIdA);
    Collider2D* b = colliderOf(e.shapeIdB);
    if (!a || !b) continue;
    if (!stillTouching_.empty()) {
      // Touching before a layer change reset their contact: not a new touch.
      const auto key = detail::pairKey(e.shapeIdA, e.shapeIdB);
      if (std::find(stillTouching_.begin(), stillTouching_.end(), key) != stillTouching_.end())
        continue;
    }
    const b2Manifold& m = e.manifold;
    b2Vec2 p = m.points[0].point;
    if (m.pointCount == 2) p = b2Lerp(m.points[0].point, m.points[1].point, 0.5f);
    events_.push_back({a, b, fromB2(p), {m.normal.x, m.normal.y}, false});
  }
  stillTouching_.clear();

  const b2SensorEvents sensors = b2World_GetSensorEvents(world_);
  for (int i = 0; i < sensors.beginCount; ++i) {
    const b2SensorBeginTouchEvent& e = sensors.beginEvents[i];
    // Box2D 3 sensors see every body; as in 2.4, a pair without a dynamic body is the kinematic
    // pass's to report (or, two static colliders, nobody's).
    if (!onDynamicBody(e.sensorShapeId) && !onDynamicBody(e.visitorShapeId)) continue;
    // Two triggers see each other from both sides: one report, as from one 2.4 contact.
    if (b2Shape_IsSensor(e.visitorShapeId) &&
        b2StoreShapeId(e.visitorShapeId) < b2StoreShapeId(e.sensorShapeId))
      continue;
    Collider2D* a = colliderOf(e.sensorShapeId);
    Collider2D* b = colliderOf(e.visitorShapeId);
    if (!a || !b) continue;
    const glm::vec2 ca = centreOf(e.sensorShapeId), cb = centreOf(e.visitorShapeId);
    const glm::vec2 d = cb - ca;
    events_.push_back({a, b, fromB2(b2Vec2{0.5f * (ca.x + cb.x), 0.5f * (ca.y + cb.y)}),
                       glm::length(d) > 0 ? glm::normalize(d) : glm::vec2(0, 1), true});
  }
}

namespace {

void callHooks(GameObject& target, const Contact& contact, bool trigger) {
  if (!target.activeInHierarchy()) return;
  const auto& comps = target.components();
  for (size_t i = 0, n = comps.size(); i < n && i < comps.size(); ++i) {
    Component* c = comps[i].get();
    if (!c->isActiveAndEnabled()) continue;
    if (trigger)
      c->onTrigger(contact);
    else
      c->onContact(contact);
  }
}

void deliverTo(Collider2D& self, Collider2D& other, glm::vec2 point, glm::vec2 normal, bool trigger) {
  Contact contact;
  contact.other = &other.gameObject();
  contact.otherCollider = &other;
  contact.collider = &self;
  contact.point = point;
  contact.normal = normal;
  GameObject& own = self.gameObject();
  callHooks(own, contact, trigger);
  // The body's object hears about contacts of colliders on its children too.
  if (Rigidbody2D* rb = self.attachedRigidbody(); rb && &rb->gameObject() != &own)
    callHooks(rb->gameObject(), contact, trigger);
}

}  // namespace

void World2D::deliver() {
  if (events_.empty()) return;
  delivering_.swap(events_);
  for (const Event& e : delivering_) {
    // A hook before may have hidden one of the two: a hidden object hears nothing more.
    if (!e.a->gameObject().activeInHierarchy() || !e.b->gameObject().activeInHierarchy()) continue;
    deliverTo(*e.a, *e.b, e.point, e.normal, e.trigger);
    if (!e.a->gameObject().activeInHierarchy() || !e.b->gameObject().activeInHierarchy()) continue;
    deliverTo(*e.b, *e.a, e.point, -e.normal, e.trigger);
  }
  delivering_.clear();
}

}  // namespace fp
