/*
 * Converts positions, rotations and scales between an object's own space and the world. Only local
 * values are stored: world getters climb the parent chain recursively, and world setters undo the
 * parent's part before storing. Nothing is cached, so a moved parent shows at once and the cost
 * grows with depth.
 */
#include "platform/scene/Transform.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/euler_angles.hpp>

#include <cmath>

#include "platform/scene/GameObject.h"

namespace fp {
namespace {

// fmod keeps the sign, so negative results are lifted by a full turn: -90 gives 270, and 725 gives
// 5.
float wrapDegrees(float d) {
  d = std::fmod(d, 360.0f);
  if (d < 0.0f) d += 360.0f;
  // Snap values a rounding error below 360 back to 0 so 360 and 0 read the same.
  if (d > 359.9995f) d = 0.0f;
  return d;
}

}  // namespace

Transform* Transform::parent() const {
  GameObject* p = owner_.parent();
  return p ? &p->transform() : nullptr;
}

glm::quat Transform::fromEuler(const glm::vec3& degrees) {
  const glm::vec3 r = glm::radians(degrees);
  const glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
  const glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
  const glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
  // The rightmost factor acts first, which gives the order Z, X, Y.
  return glm::normalize(qy * qx * qz);
}

glm::vec3 Transform::toEuler(const glm::quat& q) {
  float y = 0, x = 0, z = 0;
  // The YXZ extraction must match the product in fromEuler, or the angles would not rebuild the
  // same rotation.
  glm::extractEulerAngleYXZ(glm::mat4_cast(glm::normalize(q)), y, x, z);
  return {wrapDegrees(glm::degrees(x)), wrapDegrees(glm::degrees(y)), wrapDegrees(glm::degrees(z))};
}

glm::vec3 Transform::localEulerAngles() const { return toEuler(localRotation_); }
void Transform::setLocalEulerAngles(const glm::vec3& degrees) { localRotation_ = fromEuler(degrees); }

// A point is scaled, then turned, then moved. With scale 2, a quarter turn about Z and position
// (5,0,0), the point (1,0,0) becomes (2,0,0), (0,2,0) and finally (5,2,0).
glm::mat4 Transform::localMatrix() const {
  glm::mat4 m = glm::translate(glm::mat4(1.0f), localPosition_);
  m *= glm::mat4_cast(localRotation_);
  return glm::scale(m, localScale_);
}

glm::mat4 Transform::localToWorld() const {
  const Transform* p = parent();
  return p ? p->localToWorld() * localMatrix() : localMatrix();
}

// Needs non-zero scales along the whole chain, as a zero makes the matrix singular.
glm::mat4 Transform::worldToLocal() const { return glm::inverse(localToWorld()); }

glm::vec3 Transform::position() const {
  const Transform* p = parent();
  return p ? p->transformPoint(localPosition_) : localPosition_;
}

void Transform::setPosition(const glm::vec3& world) {
  const Transform* p = parent();
  localPosition_ = p ? p->inverseTransformPoint(world) : world;
}

glm::quat Transform::rotation() const {
  const Transform* p = parent();
  return p ? p->rotation() * localRotation_ : localRotation_;
}

void Transform::setRotation(const glm::quat& world) {
  const Transform* p = parent();
  // World rotation is parent times local, so the parent's inverse goes on the left. Normalizing
  // keeps rounding errors from building up.
  localRotation_ = glm::normalize(p ? glm::inverse(p->rotation()) * world : world);
}

glm::vec3 Transform::eulerAngles() const { return toEuler(rotation()); }
void Transform::setEulerAngles(const glm::vec3& degrees) { setRotation(fromEuler(degrees)); }

glm::vec3 Transform::lossyScale() const {
  const Transform* p = parent();
  return p ? p->lossyScale() * localScale_ : localScale_;
}

glm::vec3 Transform::transformPoint(const glm::vec3& local) const {
  // The w of 1 lets the translation apply.
  return glm::vec3(localToWorld() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::inverseTransformPoint(const glm::vec3& world) const {
  return glm::vec3(worldToLocal() * glm::vec4(world, 1.0f));
}

glm::vec3 Transform::transformDirection(const glm::vec3& local) const { return rotation() * local; }

void Transform::rotate(const glm::vec3& degrees) {
  // Multiplying on the right turns about the object's own axes; on the left it would use the
  // parent's.
  localRotation_ = glm::normalize(localRotation_ * fromEuler(degrees));
}

}  // namespace fp
