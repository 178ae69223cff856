/*
 * Finds the object under a screen point by testing 2D colliders and casting one 3D ray, then
 * keeping the candidate nearest the camera. Both kinds measure depth along the view direction from
 * the camera, which makes them comparable. The camera's culling mask limits both searches, and
 * null means nothing was hit.
 */
#include "platform/input/PointerPicker.h"

#include "platform/physics/Collider2D.h"
#include "platform/physics/Collider3D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Physics3D.h"
#include "platform/scene/Camera.h"
#include "platform/scene/GameObject.h"

namespace fp {
namespace {

// Far enough behind the camera to catch whatever its orthographic view (±1000) holds.
constexpr float kRayBack = 1000.0f;

}  // namespace

GameObject* PointerPicker::pick(const Camera& camera, glm::vec2 screenPx) {
  const glm::vec3 camPos = camera.transform().position();
  // The camera looks along its local -z.
  const glm::vec3 view = camera.transform().rotation() * glm::vec3(0, 0, -1);
  const glm::vec3 onPlane = camera.screenToWorld(screenPx);
  const std::uint32_t mask = camera.cullingMask;

  GameObject* best = nullptr;
  float bestDepth = 0;
  unsigned long long bestSerial = 0;
  // Smaller depth wins; at equal depth the higher serial does, so serial 8 beats serial 3.
  const auto consider = [&](GameObject& o, float depth, unsigned long long serial) {
    if (best && (depth > bestDepth || (depth == bestDepth && serial < bestSerial))) return;
    best = &o;
    bestDepth = depth;
    bestSerial = serial;
  };

  for (Collider2D* c : Physics2D::overlapPoint(glm::vec2(onPlane), mask)) {
    if (!c->isActiveAndEnabled()) continue;
    // Depth comes from the transform: a camera at z 10 looking down -z sees a collider at z 0 at
    // depth 10.
    consider(c->gameObject(), glm::dot(c->transform().position() - camPos, view), c->serial());
  }
  // A point on the camera's own plane through the pointer, stepped back along the view.
  const glm::vec3 through = onPlane + view * glm::dot(camPos - onPlane, view);
  // Hit distances count from this origin, so kRayBack is taken off again: 1010 becomes depth 10.
  const glm::vec3 origin = through - view * kRayBack;
  if (RaycastHit3D hit = Physics3D::raycast(origin, view, 2 * kRayBack, mask))
    consider(*hit.object, hit.distance - kRayBack, hit.collider->serial());
  return best;
}

}  // namespace fp
