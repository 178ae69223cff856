#include "platform/physics/detail/World2D.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "platform/physics/Collider2D.h"
#include "platform/physics/detail/ContinuousSweep.h"
#include "platform/physics/detail/KinematicContacts.h"
#include "platform/physics/detail/ShapeBuilder.h"
#include "platform/physics/detail/Units.h"
#include "platform/scene/GameObject.h"

namespace fp {

using detail::fromB2;
using detail::toB2;

namespace {

constexpr int kQueued = -2;   // record_: waiting for the next flush
constexpr int kOutside = -1;  // record_: not in the world

b2BodyType b2Type(BodyType2D t) {
  switch (t) {
    case BodyType2D::Dynamic: return b2_dynamicBody;
    case BodyType2D::Kinematic: return b2_kinematicBody;
    case BodyType2D::Static: return b2_staticBody;
  }
  return b2_staticBody;
}

Collider2D* colliderOf(const b2Fixture* f) {
  return reinterpret_cast<Collider2D*>(const_cast<b2Fixture*>(f)->GetUserData().pointer);
}

// The z angle of a world rotation: the direction the object's x axis points to in the xy plane.
float angleOf(const glm::quat& q) {
  const glm::vec3 x = q * glm::vec3(1, 0, 0);
  return std::atan2(x.y, x.x);
}

}  // namespace

struct World2D::Record {
  b2Body* body = nullptr;
  Rigidbody2D* rigidbody = nullptr;  // null for the static body of a bare collider
  Collider2D* bare = nullptr;
  int colliders = 0;
  float extent = 0;  // metres, for the continuous sweep
  b2Transform before;
  glm::vec3 localPos{0.0f};  // dynamic: the local pose last written or read
  glm::quat localRot{1, 0, 0, 0};
};

class World2D::Listener : public b2ContactListener {
 public:
  explicit Listener(World2D& w) : w_(w) {}
  void BeginContact(b2Contact* c) override { w_.contactBegan(c); }

 private:
  World2D& w_;
};

class World2D::Filter : public b2ContactFilter {
 public:
  explicit Filter(World2D& w) : w_(w) {}
  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override { return w_.shouldCollide(a, b); }

 private:
  World2D& w_;
};

class World2D::Pairs {
 public:
  detail::KinematicContacts contacts;
  detail::ContinuousSweep sweep;
  std::vector<detail::KinematicContacts::Moved> kinematic;
};

World2D::World2D()
    : world_(std::make_unique<b2World>(toB2(glm::vec2(0.0f, -9.8f)))),
      listener_(std::make_unique<Listener>(*this)),
      filter_(std::make_unique<Filter>(*this)),
      pairs_(std::make_unique<Pairs>()) {
  world_->SetContactListener(listener_.get());
  world_->SetContactFilter(filter_.get());
  world_->SetContinuousPhysics(false);  // see ContinuousSweep.h
  std::fill(std::begin(layerMatrix_), std::end(layerMatrix_), 0xffffffffu);
}

World2D::~World2D() {
  for (Record& r : records_) {
    if (r.rigidbody) r.rigidbody->record_ = kOutside;
  }
  for (Collider2D* c : pendingColliders_) c->record_ = kOutside;
  for (Rigidbody2D* rb : pendingBodies_) rb->record_ = kOutside;
  for (b2Body* b = world_->GetBodyList(); b; b = b->GetNext())
    for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext())
      if (Collider2D* c = colliderOf(f)) {
        c->record_ = kOutside;
        c->fixtures_.clear();
      }
  world_.reset();
}

World2D::Record* World2D::recordOf(int index) {
  return index >= 0 && index < static_cast<int>(records_.size()) && records_[index].body ? &records_[index] : nullptr;
}

GameObject& World2D::bodyObject(const Record& r) const {
  return r.rigidbody ? r.rigidbody->gameObject() : r.bare->gameObject();
}

int World2D::newRecord() {
  listsDirty_ = true;
  if (!freeRecords_.empty()) {
    const int i = freeRecords_.back();
    freeRecords_.pop_back();
    records_[i] = Record{};
    return i;
  }
  records_.emplace_back();
  return static_cast<int>(records_.size()) - 1;
}

// --- components coming and going -----------------------------------------------------------

void World2D::add(Rigidbody2D& rb) {
  if (rb.record_ != kOutside) return;
  rb.record_ = kQueued;
  pendingBodies_.push_back(&rb);
}

void World2D::add(Collider2D& c) {
  if (c.record_ != kOutside) return;
  c.record_ = kQueued;
  pendingColliders_.push_back(&c);
}

void World2D::remove(Rigidbody2D& rb) {
  if (rb.record_ == kQueued) std::erase(pendingBodies_, &rb);
  if (Record* r = recordOf(rb.record_)) {
    const int index = rb.record_;
    // Its colliders look for another body (an ancestor's, or one of their own) at the next flush.
    std::vector<Collider2D*> orphans;
    for (b2Fixture* f = r->body->GetFixtureList(); f; f = f->GetNext())
      if (Collider2D* c = colliderOf(f); c && std::find(orphans.begin(), orphans.end(), c) == orphans.end())
        orphans.push_back(c);
    for (Collider2D* c : orphans) {
      detach(*c);
      add(*c);
    }
    destroyRecord(index);
  }
  rb.record_ = kOutside;
}

void World2D::remove(Collider2D& c) {
  if (c.record_ == kQueued) std::erase(pendingColliders_, &c);
  if (c.record_ >= 0) detach(c);
  c.record_ = kOutside;
}

void World2D::activationChanged(Rigidbody2D& rb) {
  if (rb.record_ >= 0) updateEnabled(rb.record_);
}

void World2D::activationChanged(Collider2D& c) {
  if (c.record_ == kQueued) return;  // the flush reads the state
  if (Record* r = recordOf(c.record_); r && r->bare == &c) {
    updateEnabled(c.record_);
    return;
  }
  // A collider of a body: on the body's own object it goes with the body, elsewhere (a child
  // object) it leaves and comes back by itself.
  const Rigidbody2D* rb = c.attachedRigidbody();
  const bool sameObject = rb && &rb->gameObject() == &c.gameObject();
  const bool wanted = c.enabled() && (c.gameObject().activeInHierarchy() || sameObject);
  if (wanted && c.record_ == kOutside) add(c);
  if (!wanted && c.record_ >= 0) detach(c);
}

void World2D::refresh(Collider2D& c) {
  if (c.record_ < 0) return;
  detach(c);
  add(c);
}

void World2D::applySettings(Rigidbody2D& rb) {
  Record* r = recordOf(rb.record_);
  if (!r) return;
  b2Body* b = r->body;
  if (b->GetType() != b2Type(rb.bodyType)) {
    b->SetType(b2Type(rb.bodyType));
    listsDirty_ = true;
  }
  b->SetGravityScale(rb.gravityScale);
  b->SetLinearDamping(rb.linearDamping);
  b->SetAngularDamping(rb.angularDamping);
  b->SetFixedRotation(rb.fixedRotation);
  b->SetSleepingAllowed(rb.allowSleep);
  listsDirty_ = true;
}

// --- bodies entering and leaving -------------------------------------------------------------

void World2D::flushPending() {
  if (pendingBodies_.empty() && pendingColliders_.empty()) return;
  assert(!world_->IsLocked());
  std::vector<Rigidbody2D*> bodies;
  bodies.swap(pendingBodies_);
  for (Rigidbody2D* rb : bodies)
    if (rb->record_ == kQueued) createBody(*rb);
  // Creating bodies may queue colliders that were on static bodies of their own.
  for (size_t i = 0; i < pendingColliders_.size(); ++i) {
    Collider2D& c = *pendingColliders_[i];
    if (c.record_ != kQueued) continue;
    Rigidbody2D* rb = c.attachedRigidbody();
    if (rb && rb->record_ >= 0) {
      const bool sameObject = &rb->gameObject() == &c.gameObject();
      if (!c.enabled() || (!sameObject && !c.gameObject().activeInHierarchy())) {
        c.record_ = kOutside;  // joins when shown (activationChanged)
        continue;
      }
      attach(c, rb->record_);
    } else {
      attach(c, createBareBody(c));
    }
  }
  pendingColliders_.clear();
}

void World2D::createBody(Rigidbody2D& rb) {
  GameObject& o = rb.gameObject();
  const int index = newRecord();
  Record& r = records_[index];
  b2BodyDef def;
  def.type = b2Type(rb.bodyType);
  def.position = toB2(glm::vec2(o.transform().position()));
  def.angle = angleOf(o.transform().rotation());
  def.gravityScale = rb.gravityScale;
  def.linearDamping = rb.linearDamping;
  def.angularDamping = rb.angularDamping;
  def.fixedRotation = rb.fixedRotation;
  def.allowSleep = rb.allowSleep;
  def.enabled = rb.isActiveAndEnabled();
  def.userData.pointer = static_cast<uintptr_t>(index);
  r.body = world_->CreateBody(&def);
  r.rigidbody = &rb;
  r.localPos = o.transform().localPosition();
  r.localRot = o.transform().localRotation();
  rb.record_ = index;
  // Colliders below that made static bodies of their own before this body came join it.
  for (Collider2D* c : o.getComponentsInChildren<Collider2D>(true)) {
    if (c->attachedRigidbody() != &rb || c->record_ < 0) continue;
    detach(*c);
    add(*c);
  }
}

int World2D::createBareBody(Collider2D& c) {
  GameObject& o = c.gameObject();
  const int index = newRecord();
  Record& r = records_[index];
  b2BodyDef def;
  def.type = b2_staticBody;
  def.position = toB2(glm::vec2(o.transform().position()));
  def.angle = angleOf(o.transform().rotation());
  def.enabled = c.isActiveAndEnabled();
  def.userData.pointer = static_cast<uintptr_t>(index);
  r.body = world_->CreateBody(&def);
  r.bare = &c;
  return index;
}

void World2D::attach(Collider2D& c, int index) {
  Record& r = records_[index];
  c.record_ = index;
  c.fixtures_.clear();
  detail::buildFixtures(c, c.gameObject().transform().localToWorld(), *r.body, c.fixtures_);
  ++r.colliders;
  r.extent = detail::smallestExtent(*r.body);
  listsDirty_ = true;
}

void World2D::detach(Collider2D& c) {
  Record* r = recordOf(c.record_);
  const int index = c.record_;
  c.record_ = kOutside;
  if (!r) return;
  for (b2Fixture* f : c.fixtures_) {
    pairs_->contacts.forget(f);
    f->GetUserData().pointer = 0;
    r->body->DestroyFixture(f);
  }
  c.fixtures_.clear();
  --r->colliders;
  if (r->bare == &c) {
    destroyRecord(index);
    return;
  }
  r->extent = detail::smallestExtent(*r->body);
}

void World2D::destroyRecord(int index) {
  Record& r = records_[index];
  pairs_->contacts.forget(r.body);
  for (b2Fixture* f = r.body->GetFixtureList(); f; f = f->GetNext()) f->GetUserData().pointer = 0;
  if (world_->IsLocked())
    doomedBodies_.push_back(r.body);
  else
    world_->DestroyBody(r.body);
  r = Record{};
  freeRecords_.push_back(index);
  listsDirty_ = true;
}

void World2D::updateEnabled(int index) {
  Record& r = records_[index];
  const bool wanted = r.rigidbody ? r.rigidbody->isActiveAndEnabled() : r.bare->isActiveAndEnabled();
  if (r.body->IsEnabled() == wanted) return;
  assert(!world_->IsLocked());
  if (wanted) {
    // It may have been moved while hidden: it comes back where its object is now.
    const Transform& t = bodyObject(r).transform();
    r.body->SetTransform(toB2(glm::vec2(t.position())), angleOf(t.rotation()));
    r.localPos = t.localPosition();
    r.localRot = t.localRotation();
  } else {
    pairs_->contacts.forget(r.body);
  }
  r.body->SetEnabled(wanted);
  listsDirty_ = true;
}

void World2D::rebuildLists() {
  dynamic_.clear();
  movers_.clear();
  sweepers_.clear();
  for (int i = 0; i < static_cast<int>(records_.size()); ++i) {
    const Record& r = records_[i];
    if (!r.body) continue;
    if (r.body->GetType() == b2_dynamicBody) {
      dynamic_.push_back(i);
      if (r.rigidbody && r.rigidbody->continuous) sweepers_.push_back(i);
    } else {
      movers_.push_back(i);
    }
  }
  listsDirty_ = false;
}

// --- the step ------------------------------------------------------------------------------------

void World2D::syncBeforeStep(float dt) {
  pairs_->kinematic.clear();
  for (int i : movers_) {
    Record& r = records_[i];
    b2Body* b = r.body;
    if (!b->IsEnabled()) continue;
    const Transform& t = bodyObject(r).transform();
    const b2Vec2 target = toB2(glm::vec2(t.position()));
    const float angle = angleOf(t.rotation());
    if (b->GetType() == b2_kinematicBody) {
      pairs_->kinematic.push_back({b, b->GetTransform()});
      // The velocity that lands the body on its transform at the end of the step. Box2D moves
      // a body at most 2 m a step: a longer way is a jump, and the contact pass sweeps it.
      const b2Vec2 way = target - b->GetPosition();
      const float turn = std::remainder(angle - b->GetAngle(), 2 * b2_pi);
      if (way.LengthSquared() > 0.9f * b2_maxTranslationSquared || std::abs(turn) > 0.9f * b2_maxRotation) {
        b->SetTransform(target, angle);
        b->SetLinearVelocity(b2Vec2_zero);
        b->SetAngularVelocity(0);
        continue;
      }
      const b2Vec2 v = (1.0f / dt) * way;
      const float w = turn / dt;
      if (!(v == b->GetLinearVelocity())) b->SetLinearVelocity(v);
      if (w != b->GetAngularVelocity()) b->SetAngularVelocity(w);
    } else if (!(target == b->GetPosition()) || std::abs(std::remainder(angle - b->GetAngle(), 2 * b2_pi)) > 1e-6f) {
      b->SetTransform(target, angle);
      for (b2ContactEdge* e = b->GetContactList(); e; e = e->next) e->other->SetAwake(true);
    }
  }
  for (int i : dynamic_) {
    Record& r = records_[i];
    if (!r.body->IsEnabled()) continue;
    const Transform& t = r.rigidbody->transform();
    if (t.localPosition() != r.localPos || t.localRotation() != r.localRot) {
      // Moved by code: the body jumps there.
      r.body->SetTransform(toB2(glm::vec2(t.position())), angleOf(t.rotation()));
      r.body->SetAwake(true);
      r.localPos = t.localPosition();
      r.localRot = t.localRotation();
    }
  }
  for (int i : sweepers_) records_[i].before = records_[i].body->GetTransform();
}

void World2D::sweepContinuous() {
  const auto filter = [this](b2Fixture* a, b2Fixture* b) { return shouldCollide(a, b); };
  for (int i : sweepers_) {
    Record& r = records_[i];
    if (r.body->IsEnabled() && r.body->IsAwake())
      pairs_->sweep.sweep(*world_, *r.body, r.before, r.extent, filter);
  }
}

void World2D::writeBack() {
  const Transform* parent = nullptr;
  glm::mat4 parentToWorld(1.0f), worldToParent(1.0f);
  glm::quat parentRot(1, 0, 0, 0);
  for (int i : dynamic_) {
    Record& r = records_[i];
    b2Body* b = r.body;
    if (!b->IsAwake() || !b->IsEnabled()) continue;
    Transform& t = r.rigidbody->transform();
    const glm::vec2 p = fromB2(b->GetPosition());
    const float angle = b->GetAngle();
    const Transform* tp = t.parent();
    if (!tp) {
      r.localPos = {p, r.localPos.z};
      if (!r.rigidbody->fixedRotation) r.localRot = glm::angleAxis(angle, glm::vec3(0, 0, 1));
    } else {
      if (tp != parent) {  // balls share their container: its matrices are worked out once
        parent = tp;
        parentToWorld = tp->localToWorld();
        worldToParent = glm::inverse(parentToWorld);
        parentRot = tp->rotation();
      }
      const float worldZ = (parentToWorld * glm::vec4(r.localPos, 1.0f)).z;
      r.localPos = glm::vec3(worldToParent * glm::vec4(p, worldZ, 1.0f));
      if (!r.rigidbody->fixedRotation)
        r.localRot = glm::inverse(parentRot) * glm::angleAxis(angle, glm::vec3(0, 0, 1));
    }
    t.setLocalPosition(r.localPos);
    t.setLocalRotation(r.localRot);
    r.localRot = t.localRotation();  // as the transform stores it, so the next compare holds
  }
}

void World2D::step(float dt) {
  if (!(dt > 0)) return;
  flushPending();
  if (listsDirty_) rebuildLists();
  syncBeforeStep(dt);
  world_->Step(dt, velocityIterations_, positionIterations_);
  for (b2Body* b : doomedBodies_) world_->DestroyBody(b);
  doomedBodies_.clear();
  sweepContinuous();
  writeBack();
  pairs_->contacts.update(
      *world_, pairs_->kinematic, [this](b2Fixture* a, b2Fixture* b) { return shouldCollide(a, b); },
      [this](b2Fixture* a, b2Fixture* b, b2Vec2 point, b2Vec2 normal) {
        Collider2D* ca = colliderOf(a);
        Collider2D* cb = colliderOf(b);
        if (ca && cb)
          events_.push_back({ca, cb, fromB2(point), {normal.x, normal.y}, a->IsSensor() || b->IsSensor()});
      });
  deliver();
}

// --- lookups ------------------------------------------------------------------------------------

b2Body* World2D::bodyOf(const Rigidbody2D& rb) const {
  return rb.record_ >= 0 ? records_[rb.record_].body : nullptr;
}

b2Body* World2D::bodyOf(const Collider2D& c) const {
  return c.record_ >= 0 ? records_[c.record_].body : nullptr;
}

}  // namespace fp
