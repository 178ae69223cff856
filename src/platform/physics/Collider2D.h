#pragma once
// The base of the 2D colliders. A collider joins the Rigidbody2D on its object or on the nearest
// ancestor that has one; a collider without any makes a static body of its own. Its shape is
// placed by its object's world transform (position, rotation about z, scale) relative to the
// body's object, taken when the collider enters the world.
//
// Contacts reach onContact of every enabled component on both objects, triggers onTrigger, after
// the step in which they began. Collisions between layers follow Physics2D's layer matrix; the
// object's layer is read when the collider enters the world (refresh() after changing it).

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "platform/physics/detail/Outline2D.h"
#include "platform/scene/Component.h"

namespace fp {

class Rigidbody2D;

class Collider2D : public Component {
 public:
  glm::vec2 offset{0.0f};  // in the object's space, scene units
  bool isTrigger = false;  // reports entries (onTrigger) and does not push
  float friction = 0.4f;
  float restitution = 0.0f;
  float density = 1.0f;  // mass per square unit

  Collider2D();
  ~Collider2D() override;

  // The body this collider belongs to (its own object's or an ancestor's); null if static.
  Rigidbody2D* attachedRigidbody() const;
  // True if the world point (scene units) lies inside the collider. False while not in the world.
  bool overlapPoint(glm::vec2 world) const;
  // Rebuilds the shape from the fields and the object's current scale.
  void refresh();
  // Order of creation; picking prefers the later of two colliders at the same depth.
  unsigned long long serial() const { return serial_; }

  void onActivate() override;
  void onDeactivate() override;

  // The outline in the object's space, scene units, before the object's scale. Read when the
  // collider enters the world and by refresh().
  virtual void outline(detail::Outline2D& out) const = 0;

 private:
  friend class World2D;
  unsigned long long serial_;
  int record_ = -1;  // the body table slot it is attached to, -1 while not in the world
  std::vector<std::uint64_t> shapes_;  // Box2D shape ids, stored
};

}  // namespace fp
