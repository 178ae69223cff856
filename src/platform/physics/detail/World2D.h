#pragma once
// The 2D world behind Physics2D, Rigidbody2D and the 2D colliders: a Box2D world, a table of
// bodies with what each needs per step, and the queues that keep the world untouched while it
// steps. Box2D's types stay in here and in the other files of detail/.
//
// A step: queued bodies enter; moved kinematic and static bodies are carried to their
// transforms, teleported dynamic ones too; Box2D steps (its listener only gathers); continuous
// bodies are swept; awake dynamic bodies write their pose back; kinematic bodies find their
// contacts with other non-dynamic colliders; queued removals apply; the gathered contacts are
// delivered.

#include <cstdint>
#include <memory>
#include <vector>

#include <box2d/box2d.h>
#include <glm/glm.hpp>

#include "platform/physics/RaycastHit2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace fp {

class Collider2D;
class GameObject;

class World2D {
 public:
  World2D();
  ~World2D();
  World2D(const World2D&) = delete;
  World2D& operator=(const World2D&) = delete;

  void add(Rigidbody2D& rb);
  void remove(Rigidbody2D& rb);
  void add(Collider2D& c);
  void remove(Collider2D& c);
  void activationChanged(Rigidbody2D& rb);
  void activationChanged(Collider2D& c);
  void refresh(Collider2D& c);
  void applySettings(Rigidbody2D& rb);

  // Bodies and colliders added since the last step enter the world (queries call it too).
  void flushPending();
  void step(float dt);

  b2Body* bodyOf(const Rigidbody2D& rb) const;
  b2Body* bodyOf(const Collider2D& c) const;

  glm::vec2 gravity() const;
  void setGravity(glm::vec2 g);
  RaycastHit2D raycast(glm::vec2 origin, glm::vec2 direction, float distance, std::uint32_t layerMask,
                       bool hitTriggers);
  void overlapPoint(glm::vec2 point, std::uint32_t layerMask, std::vector<Collider2D*>& out);
  void setLayerCollision(int a, int b, bool collide);
  bool layersCollide(int a, int b) const;
  void setIterations(int velocity, int position);
  int bodyCount() {
    flushPending();
    return world_->GetBodyCount();
  }
  int contactCount() const { return world_->GetContactCount(); }

  // Called by the Box2D callbacks.
  bool shouldCollide(b2Fixture* a, b2Fixture* b) const;
  void contactBegan(b2Contact* contact);

 private:
  struct Record;
  struct Event {
    Collider2D* a;
    Collider2D* b;
    glm::vec2 point;   // units
    glm::vec2 normal;  // from a towards b
    bool trigger;
  };
  class Listener;
  class Filter;
  class Pairs;

  Record* recordOf(int index);
  int newRecord();
  void createBody(Rigidbody2D& rb);
  int createBareBody(Collider2D& c);
  void attach(Collider2D& c, int record);
  void detach(Collider2D& c);
  void destroyRecord(int index);
  void updateEnabled(int index);
  void syncBeforeStep(float dt);
  void writeBack();
  void sweepContinuous();
  void deliver();
  void rebuildLists();
  GameObject& bodyObject(const Record& r) const;

  std::unique_ptr<b2World> world_;
  std::unique_ptr<Listener> listener_;
  std::unique_ptr<Filter> filter_;
  std::unique_ptr<Pairs> pairs_;
  std::vector<Record> records_;
  std::vector<int> freeRecords_;
  std::vector<int> dynamic_, movers_, sweepers_;  // record indices, rebuilt when bodies change
  bool listsDirty_ = false;
  std::vector<Rigidbody2D*> pendingBodies_;
  std::vector<Collider2D*> pendingColliders_;
  std::vector<b2Body*> doomedBodies_;  // removals asked for while the world was locked
  std::vector<Event> events_;
  std::vector<Event> delivering_;
  std::uint32_t layerMatrix_[32];
  int velocityIterations_ = 8;
  int positionIterations_ = 3;
};

}  // namespace fp
