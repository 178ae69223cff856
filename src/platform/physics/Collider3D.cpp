/*
 * Numbers 3D colliders at construction, from the same source as the 2D ones.
 */
#include "platform/physics/Collider3D.h"

#include "platform/physics/detail/Serial.h"

namespace fp {

Collider3D::Collider3D() : serial_(detail::nextColliderSerial()) {}
Collider3D::~Collider3D() = default;

}  // namespace fp
