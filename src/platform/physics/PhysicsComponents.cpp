/*
 * Tells the scene loader which fields the physics components have, what values they take and which
 * checks run on a whole component. Each describe() fills in the ComponentType of its class, and
 * the 2D colliders share one helper for their inherited fields. Ranges judge a setting by itself,
 * while the checks judge where the component ends up in the world.
 */
#include "platform/physics/PhysicsComponents.h"

#include "platform/data/ComponentRegistry.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/BoxCollider3D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/EdgeCollider2D.h"
#include "platform/physics/PhysicsRules.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/SphereCollider3D.h"
#include "platform/scene/Transform.h"

namespace fp {
namespace {

// A field a collider inherits, as a member of the collider's own type.
template <class T, class B, class F> F T::*own(F B::*member) { return member; }

// Each setting held to what the world takes (PhysicsRules.h), and the shape, once its object is
// placed in the scene, inside the world.
template <class T> void colliderFields(ComponentType<T>& t) {
  // A range belongs to the field named just before it, so isTrigger has none.
  t.field("offset", own<T>(&Collider2D::offset))
      .range(physics::kPlace)
      .field("isTrigger", own<T>(&Collider2D::isTrigger))
      .field("friction", own<T>(&Collider2D::friction))
      .range(physics::kFriction)
      .field("restitution", own<T>(&Collider2D::restitution))
      .range(physics::kRestitution)
      .field("density", own<T>(&Collider2D::density))
      .range(physics::kDensity)
      .check([](const T& c, LoadContext& ctx) {
        // Values that are fine one by one can still add up to a bad place: an offset of kExtent
        // passes its range, but on an object at x = 1 the shape lands past the edge. Material is
        // not tested again here because the ranges above cover it. An empty string means the
        // collider is accepted.
        if (std::string why = physics::placementRefusal(c, c.transform().localToWorld()); !why.empty()) ctx.fail(why);
      });
}

}  // namespace

void Rigidbody2D::describe(ComponentType<Rigidbody2D>& t) {
  registerEnum<BodyType2D>(
      {{"Dynamic", BodyType2D::Dynamic}, {"Kinematic", BodyType2D::Kinematic}, {"Static", BodyType2D::Static}});
  // gravityScale has no range here; bodyRefusal in the check below bounds it, with negative values
  // allowed.
  t.field("bodyType", &Rigidbody2D::bodyType)
      .field("gravityScale", &Rigidbody2D::gravityScale)
      .field("linearDamping", &Rigidbody2D::linearDamping)
      .range(physics::kDamping)
      .field("angularDamping", &Rigidbody2D::angularDamping)
      .range(physics::kDamping)
      .field("fixedRotation", &Rigidbody2D::fixedRotation)
      .field("allowSleep", &Rigidbody2D::allowSleep)
      .field("continuous", &Rigidbody2D::continuous)
      .check([](const Rigidbody2D& rb, LoadContext& ctx) {
        if (std::string why = physics::bodyRefusal(rb, glm::vec2(rb.transform().position())); !why.empty()) ctx.fail(why);
      });
}

void BoxCollider2D::describe(ComponentType<BoxCollider2D>& t) {
  colliderFields(t);
  // Size is a full width, hence a limit of twice kExtent: a box as wide as the world still fits.
  t.field("size", &BoxCollider2D::size).range(physics::kSize);
}

void CircleCollider2D::describe(ComponentType<CircleCollider2D>& t) {
  colliderFields(t);
  // The shared size range is looser than the placement check: a radius of 1.5 kExtent passes here,
  // but is refused there even at the origin with scale 1.
  t.field("radius", &CircleCollider2D::radius).range(physics::kSize);
}

void PolygonCollider2D::describe(ComponentType<PolygonCollider2D>& t) {
  colliderFields(t);
  // Only the coordinates are limited here. Too few points or a concave outline is dealt with when
  // the shape is built.
  t.field("points", &PolygonCollider2D::points).range(physics::kPlace);
}

void EdgeCollider2D::describe(ComponentType<EdgeCollider2D>& t) {
  colliderFields(t);
  t.field("points", &EdgeCollider2D::points).range(physics::kPlace).field("closed", &EdgeCollider2D::closed);
}

void BoxCollider3D::describe(ComponentType<BoxCollider3D>& t) {
  t.field("center", own<BoxCollider3D>(&Collider3D::center)).field("size", &BoxCollider3D::size).nonNegative();
}

void SphereCollider3D::describe(ComponentType<SphereCollider3D>& t) {
  t.field("center", own<SphereCollider3D>(&Collider3D::center)).field("radius", &SphereCollider3D::radius).nonNegative();
}

void registerPhysicsComponents(ComponentRegistry& registry) {
  // These strings are the type names scene files use, so changing one cuts off files written with
  // the old name.
  registry.add<Rigidbody2D>("Rigidbody2D");
  registry.add<BoxCollider2D>("BoxCollider2D");
  registry.add<CircleCollider2D>("CircleCollider2D");
  registry.add<PolygonCollider2D>("PolygonCollider2D");
  registry.add<EdgeCollider2D>("EdgeCollider2D");
  registry.add<BoxCollider3D>("BoxCollider3D");
  registry.add<SphereCollider3D>("SphereCollider3D");
}

}  // namespace fp
