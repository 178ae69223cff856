#pragma once
// The 2D world behind Physics2D, Rigidbody2D and the 2D colliders: a Box2D world, a table of
// bodies with what each needs per step, and the queues that keep the world untouched while it
// steps. Box2D's types stay in here and in the other files of detail/.
//
// A step: queued bodies enter; moved kinematic and static bodies are carried to their
// transforms, teleported dynamic ones too; Box2D steps (on the worker threads); kinematic bodies
// are put exactly where their transforms say; continuous bodies are swept; awake dynamic bodies
// write their pose back; Box2D's contact and sensor events are gathered; kinematic bodies find
// their contacts with other non-dynamic colliders; the gathered contacts are delivered.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <box2d/box2d.h>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/physics/RaycastHit2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace fp {

class Collider2D;
class GameObject;
class TaskSystem;

class World2D {
 public:
  // `workers`: threads the world steps on, this one included (1 = serial); see TaskSystem.
  explicit World2D(int workers);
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

  // A null id while the component has no body.
  b2BodyId bodyOf(const Rigidbody2D& rb) const;
  b2BodyId bodyOf(const Collider2D& c) const;

  glm::vec2 gravity() const;
  void setGravity(glm::vec2 g);
  RaycastHit2D raycast(glm::vec2 origin, glm::vec2 direction, float distance, std::uint32_t layerMask,
                       bool hitTriggers);
  void overlapPoint(glm::vec2 point, std::uint32_t layerMask, std::vector<Collider2D*>& out);
  void setLayerCollision(int a, int b, bool collide);
  bool layersCollide(int a, int b) const;
  // Box2D 3 has sub-steps instead of iterations: `velocity` / 2 of them (8 gives its default 4).
  void setIterations(int velocity, int position);
  int bodyCount() {
    flushPending();
    return b2World_GetCounters(world_).bodyCount;
  }
  int contactCount() const { return b2World_GetCounters(world_).contactCount; }
  int workerCount() const;

  // The collision filter of a collider on `layer`: its layer's bit, and the layers it meets.
  b2Filter filterFor(int layer) const;

 private:
  struct Record {
    b2BodyId body = b2_nullBodyId;
    Rigidbody2D* rigidbody = nullptr;  // null for the static body of a bare collider
    Collider2D* bare = nullptr;
    int colliders = 0;
    float extent = 0;  // metres, for the continuous sweep
    b2Transform before;
    glm::vec3 localPos{0.0f};  // dynamic: the local pose last written or read
    glm::quat localRot{1, 0, 0, 0};
    // Left out of the simulation (disabled, with a line) while its place or settings break a rule of
    // PhysicsRules.h; back in once they no longer do.
    bool refused = false;
    b2Vec2 hiddenVelocity{0, 0};  // kept while the body is out of the world (Box2D 3 drops it)
    float hiddenSpin = 0;
  };
  struct Event {
    Collider2D* a;
    Collider2D* b;
    glm::vec2 point;   // units
    glm::vec2 normal;  // from a towards b
    bool trigger;
  };
  struct Carried;
  class Pairs;

  Record* recordOf(int index);
  int newRecord();
  void createBody(Rigidbody2D& rb);
  int createBareBody(Collider2D& c);
  void attach(Collider2D& c, int record);
  void detach(Collider2D& c);
  void destroyRecord(int index);
  void updateEnabled(int index);
  std::string refusalOf(const Record& r) const;
  void refuse(int index, const std::string& why);
  void readmit(int index);
  void settleRefusals();
  void syncBeforeStep(float dt);
  void landKinematic();
  void writeBack();
  void sweepContinuous();
  void gatherEvents();
  void deliver();
  void rebuildLists();
  GameObject& bodyObject(const Record& r) const;

  std::unique_ptr<TaskSystem> tasks_;
  b2WorldId world_{};
  std::unique_ptr<Pairs> pairs_;
  std::vector<Record> records_;
  std::vector<int> freeRecords_;
  std::vector<int> dynamic_, movers_, sweepers_;  // record indices, rebuilt when bodies change
  bool listsDirty_ = false;
  std::vector<Rigidbody2D*> pendingBodies_;
  std::vector<Collider2D*> pendingColliders_;
  std::vector<int> refusing_, readmitting_;  // found while a list of bodies is walked
  std::vector<std::string> refusingWhy_;
  std::vector<Event> events_;
  std::vector<Event> delivering_;
  // Pairs that touched when a layer change reset their contacts (stored shape ids, smaller first).
  std::vector<std::pair<std::uint64_t, std::uint64_t>> stillTouching_;
  std::uint32_t layerMatrix_[32];
  int subSteps_ = 4;
  float cappedFor_ = 0;  // the step the speed cap was worked out for
};

}  // namespace fp
