/*
 * Gives a test a game with physics installed, plus one-call builders for static boxes, dynamic
 * balls and kinematic boxes. Positions are set in world space after the parent is attached, so
 * they hold under a moved parent too. A Recorder added to an object collects what its contact and
 * trigger hooks receive, for checking after the game has run.
 */
#pragma once
// Small builders and a recording component shared by the physics tests.

#include <string>
#include <vector>

#include "TestGame.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/GameObject.h"

namespace fp::test {

// The name is copied, so it stays readable after the other object is destroyed. The collider
// pointers are not owned and last no longer than their components.
struct Heard {
  std::string other;
  Component* otherCollider;
  Component* collider;
  glm::vec2 point;
  glm::vec2 normal;
};

// Writes down every contact and trigger entry its object hears.
class Recorder : public Component {
 public:
  std::vector<Heard> contacts, triggers;
  void onContact(const Contact& c) override { contacts.push_back(heard(c)); }
  void onTrigger(const Contact& c) override { triggers.push_back(heard(c)); }

 private:
  static Heard heard(const Contact& c) {
    return {c.other->name(), c.otherCollider, c.collider, c.point, c.normal};
  }
};

class PhysicsGame : public TestGame {
 public:
  PhysicsGame() { installPhysics(engine()); }

  // It gets no Rigidbody2D, which makes the box static unless a parent carries a body.
  GameObject& box(std::string name, glm::vec2 at, glm::vec2 size, GameObject* parent = nullptr) {
    GameObject& o = create(std::move(name), parent);
    o.transform().setPosition({at, 0.0f});
    o.addComponent<BoxCollider2D>().size = size;
    return o;
  }
  GameObject& ball(std::string name, glm::vec2 at, float radius = 0.25f, GameObject* parent = nullptr) {
    GameObject& o = create(std::move(name), parent);
    o.transform().setPosition({at, 0.0f});
    o.addComponent<Rigidbody2D>();
    o.addComponent<CircleCollider2D>().radius = radius;
    return o;
  }
  GameObject& kinematicBox(std::string name, glm::vec2 at, glm::vec2 size) {
    GameObject& o = create(std::move(name));
    o.transform().setPosition({at, 0.0f});
    // Set before any frame runs, so no applySettings call is needed here.
    o.addComponent<Rigidbody2D>().bodyType = BodyType2D::Kinematic;
    o.addComponent<BoxCollider2D>().size = size;
    return o;
  }
};

}  // namespace fp::test
