#pragma once
// What the 2D physics takes, one rule per setting: scene files are held to it field by field when
// they load (and by --check-scenes, the same loader), and the world refuses, with a line, a
// collider or body that reaches it breaking a rule some other way (a sum of placements, a field
// set by code). Box2D 3.1 asserts on what breaks these, or runs on with a shape out of range.

#include <string>

#include <glm/glm.hpp>

#include "platform/data/FieldBinding.h"
#include "platform/data/ValueCodec.h"
#include "platform/scene/WorldLimits.h"

namespace fp {

class Collider2D;
class Rigidbody2D;

namespace physics {

inline constexpr NumberRange kFriction{0, detail::kMaxFileNumber};
inline constexpr NumberRange kRestitution{0, 1};  // past 1 a bounce gains speed until it overflows
inline constexpr NumberRange kDensity{0, detail::kMaxFileNumber};
inline constexpr NumberRange kDamping{0, detail::kMaxFileNumber};
// Offsets and outline points, in the object's space; sizes and radii.
inline constexpr NumberRange kPlace{-world::kExtent, world::kExtent};
inline constexpr NumberRange kSize{0, 2 * world::kExtent};

// Why the world cannot take the collider as its object `colliderToWorld` places it (its
// material, or a shape reaching past the world's edge); empty when it can.
std::string colliderRefusal(const Collider2D& collider, const glm::mat4& colliderToWorld);
// Why nothing can stand at `position` (world units); empty when it can.
std::string positionRefusal(glm::vec2 position);
// The same for a body standing at `position` with its settings.
std::string bodyRefusal(const Rigidbody2D& body, glm::vec2 position);
// Only where the shape lands (what a scene file's sum of placements can break).
std::string placementRefusal(const Collider2D& collider, const glm::mat4& colliderToWorld);

}  // namespace physics
}  // namespace fp
