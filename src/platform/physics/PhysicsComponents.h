#pragma once
// The physics component types for scene files: Rigidbody2D, BoxCollider2D, CircleCollider2D,
// PolygonCollider2D, EdgeCollider2D, BoxCollider3D, SphereCollider3D. Fields go by their names in
// the classes; "bodyType" is "Dynamic", "Kinematic" or "Static".

namespace fp {

class ComponentRegistry;

void registerPhysicsComponents(ComponentRegistry& registry);

}  // namespace fp
