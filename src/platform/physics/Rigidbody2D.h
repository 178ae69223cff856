#pragma once
// A 2D body moved by the physics world. Put it on an object together with one or more 2D colliders
// (on the object or on its children). Scene units (1 unit = 100 design pixels) throughout; the
// wrapper converts to Box2D's metres at its boundary.
//
//   Dynamic    simulated; its pose is written back to the transform after every step it is awake.
//              Setting the transform from code teleports it.
//   Kinematic  follows its transform: game code or tweens move the object and the body is carried
//              along each step with the velocity that gets it there, so it pushes dynamic bodies.
//              Kinematic bodies also report contacts with other kinematic and static colliders
//              (Box2D itself does not), which is how pins notice one another.
//   Static     never moves by itself; follows its transform if code moves it (costly: prefer
//              Kinematic for anything that moves).
//
// The fields are read when the body enters the world (the first physics step or query after the
// component is added); call applySettings() after changing them later.

#include <glm/glm.hpp>

#include "platform/scene/Component.h"

namespace fp {

template <class T> class ComponentType;

enum class BodyType2D { Dynamic = 0, Kinematic = 1, Static = 2 };

class Rigidbody2D : public Component {
 public:
  BodyType2D bodyType = BodyType2D::Dynamic;
  float gravityScale = 1.0f;
  float linearDamping = 0.0f;
  float angularDamping = 0.05f;
  bool fixedRotation = false;
  bool allowSleep = true;
  // Sweeps the body against static and kinematic colliders so a fast body cannot pass through a
  // thin one within a step. Costs a broad-phase query per fast step; turn it off for liquid balls.
  bool continuous = true;

  static void describe(ComponentType<Rigidbody2D>& t);

  // Units per second; degrees per second. Zero for a body that is not in the world yet.
  glm::vec2 velocity() const;
  void setVelocity(glm::vec2 v);
  float angularVelocity() const;
  void setAngularVelocity(float degreesPerSecond);
  // A force in the body's centre for the next step (mass units x units / s^2), an impulse now.
  void addForce(glm::vec2 force);
  void addImpulse(glm::vec2 impulse);
  float mass() const;
  bool isAwake() const;
  void wakeUp();
  // True while the body is in the world (created and its object shown).
  bool simulated() const;
  // Pushes changed fields (type, gravity scale, damping, flags) to the body.
  void applySettings();

  void onActivate() override;
  void onDeactivate() override;

 private:
  friend class World2D;
  int record_ = -1;  // slot in the 2D world's body table
};

}  // namespace fp
