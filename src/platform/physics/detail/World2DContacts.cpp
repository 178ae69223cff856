// Contacts of the 2D world: the layer filter, gathering during the step, delivery after it.
#include <cmath>

#include "platform/physics/Collider2D.h"
#include "platform/physics/detail/Units.h"
#include "platform/physics/detail/World2D.h"
#include "platform/scene/GameObject.h"

namespace fp {

using detail::fromB2;

namespace {

Collider2D* colliderOf(const b2Fixture* f) {
  return reinterpret_cast<Collider2D*>(const_cast<b2Fixture*>(f)->GetUserData().pointer);
}

}  // namespace

bool World2D::shouldCollide(b2Fixture* a, b2Fixture* b) const {
  const Collider2D* ca = colliderOf(a);
  const Collider2D* cb = colliderOf(b);
  if (!ca || !cb) return false;
  if (!layersCollide(ca->gameObject().layer(), cb->gameObject().layer())) return false;
  const b2Filter& fa = a->GetFilterData();
  const b2Filter& fb = b->GetFilterData();
  if (fa.groupIndex == fb.groupIndex && fa.groupIndex != 0) return fa.groupIndex > 0;
  return (fa.maskBits & fb.categoryBits) != 0 && (fa.categoryBits & fb.maskBits) != 0;
}

void World2D::contactBegan(b2Contact* contact) {
  b2Fixture* fa = contact->GetFixtureA();
  b2Fixture* fb = contact->GetFixtureB();
  Collider2D* ca = colliderOf(fa);
  Collider2D* cb = colliderOf(fb);
  if (!ca || !cb) return;
  Event e{ca, cb, {}, {}, fa->IsSensor() || fb->IsSensor()};
  b2WorldManifold wm;
  const int n = contact->GetManifold()->pointCount;
  if (!e.trigger && n > 0) {
    contact->GetWorldManifold(&wm);
    const b2Vec2 p = n == 2 ? 0.5f * (wm.points[0] + wm.points[1]) : wm.points[0];
    e.point = fromB2(p);
    e.normal = {wm.normal.x, wm.normal.y};
  } else {
    const b2Vec2 a = fa->GetAABB(contact->GetChildIndexA()).GetCenter();
    const b2Vec2 b = fb->GetAABB(contact->GetChildIndexB()).GetCenter();
    e.point = fromB2(0.5f * (a + b));
    const glm::vec2 d{b.x - a.x, b.y - a.y};
    e.normal = glm::length(d) > 0 ? glm::normalize(d) : glm::vec2(0, 1);
  }
  events_.push_back(e);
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
