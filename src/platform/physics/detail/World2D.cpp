#include "platform/physics/detail/World2D.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/jobs/TaskSystem.h"
#include "platform/log/Log.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsRules.h"
#include "platform/physics/detail/ContinuousSweep.h"
#include "platform/physics/detail/KinematicContacts.h"
#include "platform/physics/detail/ShapeBuilder.h"
#include "platform/physics/detail/Box2DUnits.h"
#include "platform/scene/GameObject.h"

namespace fp {

using detail::fromB2;
using detail::toB2;

namespace {

constexpr int kQueued = -2;   // record_: waiting for the next flush
constexpr int kOutside = -1;  // record_: not in the world

// Box2D 2.4 moved a body at most 2 m a step (0.5 units: 25 units/s at the 0.02 s step) and the
// levels were made with that cap; 3.1 caps speed at 400 m/s, so the world gets the old one.
constexpr float kMaxTranslation = 2.0f;
// A kinematic body is carried by velocity at most this far in one step; further is a jump: it is
// put there and the contact pass sweeps the way.
constexpr float kMaxCarry = 0.9f * kMaxTranslation;
// Box2D 3 caps a body's turn per step at a quarter turn; past 90% of it a turn is a jump too.
constexpr float kMaxTurn = 0.9f * 0.25f * B2_PI;

b2BodyType b2Type(BodyType2D t) {
  switch (t) {
    case BodyType2D::Dynamic: return b2_dynamicBody;
    case BodyType2D::Kinematic: return b2_kinematicBody;
    case BodyType2D::Static: return b2_staticBody;
  }
  return b2_staticBody;
}

// The turn of a world rotation about z: where the object's x axis points in the xy plane. Built
// from the axis itself, not through an angle: Box2D 3's b2MakeRot and b2Rot_GetAngle are
// approximations (a tenth of a degree off at 60 degrees), and a turned pin would sit off its
// picture.
b2Rot rotOf(const glm::quat& q) {
  const glm::vec3 x = q * glm::vec3(1, 0, 0);
  const float len = std::hypot(x.x, x.y);
  return len > 0 ? b2Rot{x.x / len, x.y / len} : b2Rot_identity;
}

float angleOf(b2Rot q) { return std::atan2(q.s, q.c); }

bool same(b2Vec2 a, b2Vec2 b) { return a.x == b.x && a.y == b.y; }

void* indexData(int index) { return reinterpret_cast<void*>(static_cast<std::intptr_t>(index)); }

// Box2D's task hooks onto ours.
void* enqueueTask(b2TaskCallback* task, int itemCount, int minRange, void* taskContext, void* userContext) {
  return static_cast<TaskSystem*>(userContext)->enqueue(task, itemCount, minRange, taskContext);
}

void finishTask(void* userTask, void* userContext) {
  static_cast<TaskSystem*>(userContext)->finish(static_cast<TaskSystem::Task*>(userTask));
}

// Sleeping bodies touching a body put somewhere by code wake up (Box2D 3 leaves them asleep).
void wakeTouching(b2BodyId body, std::vector<b2ContactData>& scratch) {
  const int n = b2Body_GetContactCapacity(body);
  if (n == 0) return;
  scratch.resize(n);
  const int got = b2Body_GetContactData(body, scratch.data(), n);
  for (int i = 0; i < got; ++i)
    for (b2ShapeId s : {scratch[i].shapeIdA, scratch[i].shapeIdB}) {
      const b2BodyId other = b2Shape_GetBody(s);
      if (!B2_ID_EQUALS(other, body) && !b2Body_IsAwake(other)) b2Body_SetAwake(other, true);
    }
}

}  // namespace

struct World2D::Carried {
  b2BodyId body;
  b2Vec2 position;  // where its transform puts it
  b2Rot rotation;
};

class World2D::Pairs {
 public:
  detail::KinematicContacts contacts;
  detail::ContinuousSweep sweep;
  std::vector<detail::KinematicContacts::Moved> kinematic;
  std::vector<Carried> carried;
  std::vector<b2ContactData> scratch;
};

World2D::World2D(int workers)
    : tasks_(std::make_unique<TaskSystem>(workers)), pairs_(std::make_unique<Pairs>()) {
  std::fill(std::begin(layerMatrix_), std::end(layerMatrix_), 0xffffffffu);
  b2WorldDef def = b2DefaultWorldDef();
  def.gravity = toB2(glm::vec2(0.0f, -9.8f));
  // Our own sweep gives continuous collision to the bodies that ask for it (ContinuousSweep.h).
  def.enableContinuous = false;
  if (tasks_->workerCount() > 1) {
    def.workerCount = tasks_->workerCount();
    def.enqueueTask = enqueueTask;
    def.finishTask = finishTask;
    def.userTaskContext = tasks_.get();
  }
  world_ = b2CreateWorld(&def);
}

World2D::~World2D() {
  for (Record& r : records_) {
    if (r.rigidbody) r.rigidbody->record_ = kOutside;
  }
  for (Collider2D* c : pendingColliders_) c->record_ = kOutside;
  for (Rigidbody2D* rb : pendingBodies_) rb->record_ = kOutside;
  std::vector<b2ShapeId> shapes;
  for (Record& r : records_) {
    if (B2_IS_NULL(r.body)) continue;
    shapes.resize(b2Body_GetShapeCount(r.body));
    const int n = b2Body_GetShapes(r.body, shapes.data(), static_cast<int>(shapes.size()));
    for (int i = 0; i < n; ++i)
      if (auto* c = static_cast<Collider2D*>(b2Shape_GetUserData(shapes[i]))) {
        c->record_ = kOutside;
        c->shapes_.clear();
      }
  }
  b2DestroyWorld(world_);
}

int World2D::workerCount() const { return tasks_->workerCount(); }

World2D::Record* World2D::recordOf(int index) {
  return index >= 0 && index < static_cast<int>(records_.size()) && B2_IS_NON_NULL(records_[index].body)
             ? &records_[index]
             : nullptr;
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
    std::vector<b2ShapeId> shapes(b2Body_GetShapeCount(r->body));
    const int n = b2Body_GetShapes(r->body, shapes.data(), static_cast<int>(shapes.size()));
    std::vector<Collider2D*> orphans;
    for (int i = 0; i < n; ++i)
      if (auto* c = static_cast<Collider2D*>(b2Shape_GetUserData(shapes[i]));
          c && std::find(orphans.begin(), orphans.end(), c) == orphans.end())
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
  if (std::string why = refusalOf(*r); !why.empty()) {
    refuse(rb.record_, why);
    return;
  }
  if (r->refused) readmit(rb.record_);
  r = recordOf(rb.record_);
  if (!r) return;
  const b2BodyId b = r->body;
  if (b2Body_GetType(b) != b2Type(rb.bodyType)) b2Body_SetType(b, b2Type(rb.bodyType));
  b2Body_SetGravityScale(b, rb.gravityScale);
  // Box2D 3 damps kinematic bodies too, which would keep them from landing on their transforms.
  const bool dynamic = rb.bodyType == BodyType2D::Dynamic;
  b2Body_SetLinearDamping(b, dynamic ? rb.linearDamping : 0.0f);
  b2Body_SetAngularDamping(b, dynamic ? rb.angularDamping : 0.0f);
  b2Body_SetFixedRotation(b, rb.fixedRotation);
  b2Body_EnableSleep(b, rb.allowSleep);
  listsDirty_ = true;
}

// --- bodies entering and leaving -------------------------------------------------------------

void World2D::flushPending() {
  if (pendingBodies_.empty() && pendingColliders_.empty()) return;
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
  const bool dynamic = rb.bodyType == BodyType2D::Dynamic;
  const std::string why = physics::bodyRefusal(rb, glm::vec2(o.transform().position()));
  b2BodyDef def = b2DefaultBodyDef();
  def.type = b2Type(rb.bodyType);
  // A refused body waits, disabled, at the origin with settings Box2D takes.
  def.position = why.empty() ? toB2(glm::vec2(o.transform().position())) : b2Vec2_zero;
  def.rotation = rotOf(o.transform().rotation());
  def.gravityScale = why.empty() ? rb.gravityScale : 1.0f;
  def.linearDamping = dynamic && why.empty() ? rb.linearDamping : 0.0f;
  def.angularDamping = dynamic && why.empty() ? rb.angularDamping : 0.0f;
  def.fixedRotation = rb.fixedRotation;
  def.enableSleep = rb.allowSleep;
  def.isEnabled = rb.isActiveAndEnabled() && why.empty();
  def.userData = indexData(index);
  r.body = b2CreateBody(world_, &def);
  r.rigidbody = &rb;
  if (!why.empty()) {
    r.refused = true;
    log::warn("physics: '{}' is left out of the simulation: {}", o.path(), why);
  }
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
  // Past the world's edge the body waits, disabled, at the origin; its collider's own line says why.
  const bool inside = world::inside(glm::vec2(o.transform().position()));
  b2BodyDef def = b2DefaultBodyDef();
  def.type = b2_staticBody;
  def.position = inside ? toB2(glm::vec2(o.transform().position())) : b2Vec2_zero;
  def.rotation = rotOf(o.transform().rotation());
  def.isEnabled = c.isActiveAndEnabled() && inside;
  def.userData = indexData(index);
  r.body = b2CreateBody(world_, &def);
  r.bare = &c;
  r.refused = !inside;
  return index;
}

void World2D::attach(Collider2D& c, int index) {
  Record& r = records_[index];
  c.record_ = index;
  c.shapes_.clear();
  detail::buildShapes(c, c.gameObject().transform().localToWorld(), r.body, filterFor(c.gameObject().layer()),
                      c.shapes_);
  ++r.colliders;
  r.extent = detail::smallestExtent(r.body);
  listsDirty_ = true;
}

void World2D::detach(Collider2D& c) {
  Record* r = recordOf(c.record_);
  const int index = c.record_;
  c.record_ = kOutside;
  if (!r) return;
  for (std::uint64_t s : c.shapes_) {
    pairs_->contacts.forget(s);
    b2DestroyShape(b2LoadShapeId(s), true);
  }
  c.shapes_.clear();
  --r->colliders;
  if (r->bare == &c) {
    destroyRecord(index);
    return;
  }
  r->extent = detail::smallestExtent(r->body);
}

void World2D::destroyRecord(int index) {
  Record& r = records_[index];
  pairs_->contacts.forget(r.body);
  b2DestroyBody(r.body);
  r = Record{};
  freeRecords_.push_back(index);
  listsDirty_ = true;
}

void World2D::updateEnabled(int index) {
  Record& r = records_[index];
  const bool wanted = r.rigidbody ? r.rigidbody->isActiveAndEnabled() : r.bare->isActiveAndEnabled();
  if (wanted && r.refused) {
    if (refusalOf(r).empty()) readmit(index);
    return;
  }
  if (b2Body_IsEnabled(r.body) == wanted) return;
  if (wanted) {
    if (std::string why = refusalOf(r); !why.empty()) {
      refuse(index, why);
      return;
    }
    // It may have been moved while hidden: it comes back where its object is now.
    const Transform& t = bodyObject(r).transform();
    b2Body_SetTransform(r.body, toB2(glm::vec2(t.position())), rotOf(t.rotation()));
    r.localPos = t.localPosition();
    r.localRot = t.localRotation();
    b2Body_Enable(r.body);
    // It goes on as it went, as with Box2D 2.4.
    if (r.hiddenVelocity.x != 0 || r.hiddenVelocity.y != 0) b2Body_SetLinearVelocity(r.body, r.hiddenVelocity);
    if (r.hiddenSpin != 0) b2Body_SetAngularVelocity(r.body, r.hiddenSpin);
  } else {
    pairs_->contacts.forget(r.body);
    r.hiddenVelocity = b2Body_GetLinearVelocity(r.body);
    r.hiddenSpin = b2Body_GetAngularVelocity(r.body);
    // Bodies resting on it fall once it is gone.
    wakeTouching(r.body, pairs_->scratch);
    b2Body_Disable(r.body);
  }
  listsDirty_ = true;
}

std::string World2D::refusalOf(const Record& r) const {
  const glm::vec2 at(bodyObject(r).transform().position());
  return r.rigidbody ? physics::bodyRefusal(*r.rigidbody, at) : physics::positionRefusal(at);
}

void World2D::refuse(int index, const std::string& why) {
  Record& r = records_[index];
  if (r.refused) return;
  r.refused = true;
  log::warn("physics: '{}' is left out of the simulation: {}", bodyObject(r).path(), why);
  if (!b2Body_IsEnabled(r.body)) return;
  pairs_->contacts.forget(r.body);
  r.hiddenVelocity = b2Vec2_zero;
  r.hiddenSpin = 0;
  wakeTouching(r.body, pairs_->scratch);
  b2Body_Disable(r.body);
  listsDirty_ = true;
}

// Its shapes may have been refused with it: they are built again where it now stands.
void World2D::readmit(int index) {
  Record& r = records_[index];
  if (!r.refused) return;
  r.refused = false;
  log::info("physics: '{}' is back in the simulation", bodyObject(r).path());
  if (r.bare) {
    Collider2D& c = *r.bare;
    detach(c);  // the record goes with it; the collider makes a new body at the next flush
    add(c);
    return;
  }
  for (Collider2D* c : bodyObject(r).getComponentsInChildren<Collider2D>(true))
    if (c->record_ == index) {
      detach(*c);
      add(*c);
    }
  applySettings(*r.rigidbody);
  updateEnabled(index);
}

void World2D::rebuildLists() {
  dynamic_.clear();
  movers_.clear();
  sweepers_.clear();
  for (int i = 0; i < static_cast<int>(records_.size()); ++i) {
    const Record& r = records_[i];
    if (B2_IS_NULL(r.body)) continue;
    if (b2Body_GetType(r.body) == b2_dynamicBody) {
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
  pairs_->carried.clear();
  refusing_.clear();
  refusingWhy_.clear();
  readmitting_.clear();
  for (int i : movers_) {
    Record& r = records_[i];
    const b2BodyId b = r.body;
    if (r.refused) {
      if (refusalOf(r).empty()) readmitting_.push_back(i);
      continue;
    }
    if (!b2Body_IsEnabled(b)) continue;
    const Transform& t = bodyObject(r).transform();
    if (std::string why = refusalOf(r); !why.empty()) {
      refusing_.push_back(i);
      refusingWhy_.push_back(why);
      continue;
    }
    const b2Vec2 target = toB2(glm::vec2(t.position()));
    const b2Rot rotation = rotOf(t.rotation());
    const b2Transform now = b2Body_GetTransform(b);
    const float turn = std::remainder(angleOf(rotation) - angleOf(now.q), 2 * B2_PI);
    if (b2Body_GetType(b) == b2_kinematicBody) {
      pairs_->kinematic.push_back({b, now});
      // The velocity that lands the body on its transform at the end of the step.
      const b2Vec2 way = b2Sub(target, now.p);
      if (b2Length(way) > kMaxCarry || std::abs(turn) > kMaxTurn) {
        b2Body_SetTransform(b, target, rotation);
        b2Body_SetLinearVelocity(b, b2Vec2_zero);
        b2Body_SetAngularVelocity(b, 0);
        wakeTouching(b, pairs_->scratch);
        continue;
      }
      const b2Vec2 v = b2MulSV(1.0f / dt, way);
      const float w = turn / dt;
      if (!same(v, b2Body_GetLinearVelocity(b))) b2Body_SetLinearVelocity(b, v);
      if (w != b2Body_GetAngularVelocity(b)) b2Body_SetAngularVelocity(b, w);
      // A kinematic body given a velocity wakes what it touches by itself.
      if (v.x != 0 || v.y != 0 || w != 0) pairs_->carried.push_back({b, target, rotation});
    } else if (!same(target, now.p) || std::abs(turn) > 1e-6f) {
      b2Body_SetTransform(b, target, rotation);
      wakeTouching(b, pairs_->scratch);
    }
  }
  for (int i : dynamic_) {
    Record& r = records_[i];
    const Transform& t = r.rigidbody->transform();
    const bool moved = t.localPosition() != r.localPos || t.localRotation() != r.localRot;
    if (r.refused) {
      if (moved && refusalOf(r).empty()) readmitting_.push_back(i);
      continue;
    }
    if (!b2Body_IsEnabled(r.body)) continue;
    if (moved) {
      if (std::string why = refusalOf(r); !why.empty()) {
        refusing_.push_back(i);
        refusingWhy_.push_back(why);
        continue;
      }
      // Moved by code: the body jumps there.
      b2Body_SetTransform(r.body, toB2(glm::vec2(t.position())), rotOf(t.rotation()));
      b2Body_SetAwake(r.body, true);
      r.localPos = t.localPosition();
      r.localRot = t.localRotation();
    }
  }
  settleRefusals();
  if (listsDirty_) rebuildLists();
  for (int i : sweepers_) records_[i].before = b2Body_GetTransform(records_[i].body);
}

// What a walk over the bodies found: out, or back in.
void World2D::settleRefusals() {
  for (size_t k = 0; k < refusing_.size(); ++k) refuse(refusing_[k], refusingWhy_[k]);
  for (int i : readmitting_)
    if (B2_IS_NON_NULL(records_[i].body)) readmit(i);
  refusing_.clear();
  refusingWhy_.clear();
  readmitting_.clear();
}

// Box2D 3 integrates a turn approximately (and a way to within rounding): the body is put on
// its transform exactly, as Box2D 2.4 landed it, so queries and the contact pass see it there.
void World2D::landKinematic() {
  for (const Carried& c : pairs_->carried) {
    const b2Transform now = b2Body_GetTransform(c.body);
    if (!same(now.p, c.position) || now.q.c != c.rotation.c || now.q.s != c.rotation.s)
      b2Body_SetTransform(c.body, c.position, c.rotation);
  }
}

void World2D::sweepContinuous() {
  for (int i : sweepers_) {
    Record& r = records_[i];
    if (b2Body_IsEnabled(r.body) && b2Body_IsAwake(r.body))
      pairs_->sweep.sweep(world_, r.body, r.before, r.extent);
  }
}

void World2D::writeBack() {
  const Transform* parent = nullptr;
  glm::mat4 parentToWorld(1.0f), worldToParent(1.0f);
  glm::quat parentRot(1, 0, 0, 0);
  // Box2D lists the bodies that moved in this step.
  const b2BodyEvents moved = b2World_GetBodyEvents(world_);
  for (int e = 0; e < moved.moveCount; ++e) {
    const b2BodyMoveEvent& ev = moved.moveEvents[e];
    const int index = static_cast<int>(reinterpret_cast<std::intptr_t>(ev.userData));
    Record* r = recordOf(index);
    if (!r || !r->rigidbody || !B2_ID_EQUALS(r->body, ev.bodyId) || b2Body_GetType(r->body) != b2_dynamicBody)
      continue;
    // A swept body may have been put back since.
    const b2Transform x = r->rigidbody->continuous ? b2Body_GetTransform(r->body) : ev.transform;
    Transform& t = r->rigidbody->transform();
    const glm::vec2 p = fromB2(x.p);
    const float angle = angleOf(x.q);
    const Transform* tp = t.parent();
    if (!tp) {
      r->localPos = {p, r->localPos.z};
      if (!r->rigidbody->fixedRotation) r->localRot = glm::angleAxis(angle, glm::vec3(0, 0, 1));
    } else {
      if (tp != parent) {  // balls share their container: its matrices are worked out once
        parent = tp;
        parentToWorld = tp->localToWorld();
        worldToParent = glm::inverse(parentToWorld);
        parentRot = tp->rotation();
      }
      const float worldZ = (parentToWorld * glm::vec4(r->localPos, 1.0f)).z;
      r->localPos = glm::vec3(worldToParent * glm::vec4(p, worldZ, 1.0f));
      if (!r->rigidbody->fixedRotation)
        r->localRot = glm::inverse(parentRot) * glm::angleAxis(angle, glm::vec3(0, 0, 1));
    }
    t.setLocalPosition(r->localPos);
    t.setLocalRotation(r->localRot);
    r->localRot = t.localRotation();  // as the transform stores it, so the next compare holds
    if (!world::inside(p)) {
      refusing_.push_back(index);
      refusingWhy_.push_back(physics::positionRefusal(p));
    }
  }
  settleRefusals();
}

void World2D::step(float dt) {
  if (!(dt > 0)) return;
  flushPending();
  if (listsDirty_) rebuildLists();
  if (dt != cappedFor_) {
    b2World_SetMaximumLinearSpeed(world_, kMaxTranslation / dt);
    cappedFor_ = dt;
  }
  syncBeforeStep(dt);
  const int workers = tasks_->workerCount();
  const bool parallel = workers > 1 && (parallelFromAwake == 0 || (workers >= Physics2D::kFewestWorkersThatPay &&
                                                                   b2World_GetAwakeBodyCount(world_) >= parallelFromAwake));
  tasks_->setSerial(!parallel);
  stepWorkers_ = parallel ? workers : 1;
  b2World_Step(world_, dt, subSteps_);
  landKinematic();
  sweepContinuous();
  writeBack();
  gatherEvents();
  pairs_->contacts.update(world_, pairs_->kinematic, [this](b2ShapeId a, b2ShapeId b, b2Vec2 point, b2Vec2 normal) {
    auto* ca = static_cast<Collider2D*>(b2Shape_GetUserData(a));
    auto* cb = static_cast<Collider2D*>(b2Shape_GetUserData(b));
    if (ca && cb)
      events_.push_back({ca, cb, fromB2(point), {normal.x, normal.y}, b2Shape_IsSensor(a) || b2Shape_IsSensor(b)});
  });
  deliver();
}

// --- lookups ------------------------------------------------------------------------------------

b2BodyId World2D::bodyOf(const Rigidbody2D& rb) const {
  return rb.record_ >= 0 ? records_[rb.record_].body : b2_nullBodyId;
}

b2BodyId World2D::bodyOf(const Collider2D& c) const {
  return c.record_ >= 0 ? records_[c.record_].body : b2_nullBodyId;
}

}  // namespace fp
