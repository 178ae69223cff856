#include "props/RayCast2dExample.h"

#include "platform/data/ComponentType.h"
#include "platform/log/Log.h"
#include "platform/physics/Physics2D.h"
#include "platform/scene/GameObject.h"

namespace fp {

void RayCast2dExample::describe(ComponentType<RayCast2dExample>& t) {
  t.field("rayCastPos", &RayCast2dExample::rayCastPos).field("laserLength", &RayCast2dExample::laserLength);
}

void RayCast2dExample::onFrame() {
  if (!rayCastPos) return;
  const glm::vec3 from = rayCastPos->transform().position();
  RaycastHit2D hit = Physics2D::raycast({from.x, from.y}, {0.0f, 1.0f}, laserLength);
  if (!hit) return;
  // The engine has no debug-line overlay to draw the ray in; the log line is what is left.
  log::debug("Hitting: {}", hit.tag());
}

}  // namespace fp
