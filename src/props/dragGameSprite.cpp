#include "props/dragGameSprite.h"

#include "core/LevelOutcome.h"
#include "platform/data/ComponentType.h"
#include "platform/log/Log.h"
#include "platform/scene/Camera.h"
#include "platform/scene/GameObject.h"

namespace fp {

void dragGameSprite::describe(ComponentType<dragGameSprite>& t) {
  registerEnum<pullType>({{"pullX", pullType::pullX}, {"pullY", pullType::pullY}, {"pullXY", pullType::pullXY}});
  t.field("screenPoint", &dragGameSprite::screenPoint)
      .field("offset", &dragGameSprite::offset)
      .field("_pullType", &dragGameSprite::_pullType);
}

namespace {

// The main camera's conversion of a design-frame point (y down) at depth z in front of it.
// In the constrained modes a world coordinate goes in as if it were a screen one; the
// conversion is affine per axis and the same term enters at the press and during the drag, so
// it cancels and the fixed coordinate stays.
bool world(float px, float py, float z, glm::vec3& out) {
  Camera* cam = Camera::main();
  if (!cam) return false;
  out = cam->designToWorld({px, py});
  out.z = cam->transform().position().z + z;
  return true;
}

}  // namespace

void dragGameSprite::onPress(const PointerEvent& e) {
  LevelOutcome::PlayerActed(&gameObject());
  Transform& t = transform();
  const glm::vec3 lp = t.localPosition();
  glm::vec3 w;
  bool ok = false;
  switch (_pullType) {
    case pullType::pullX:
      if ((ok = world(e.screen.x, lp.y, screenPoint.z, w))) offset = lp - w;
      break;
    case pullType::pullY:
      if ((ok = world(lp.x, e.screen.y, screenPoint.z, w))) offset = lp - w;
      break;
    case pullType::pullXY:
      if ((ok = world(e.screen.x, e.screen.y, screenPoint.z, w))) offset = t.position() - w;
      break;
  }
  if (!ok) log::warn("dragGameSprite on '{}': no main camera to drag with", gameObject().name());
}

void dragGameSprite::onDrag(const PointerEvent& e) {
  Transform& t = transform();
  const glm::vec3 lp = t.localPosition();
  glm::vec3 w;
  switch (_pullType) {
    case pullType::pullX:
      if (world(e.screen.x, lp.y, screenPoint.z, w)) t.setLocalPosition(w + offset);
      break;
    case pullType::pullY:
      if (world(lp.x, e.screen.y, screenPoint.z, w)) t.setLocalPosition(w + offset);
      break;
    case pullType::pullXY:
      if (world(e.screen.x, e.screen.y, screenPoint.z, w)) t.setPosition(w + offset);
      break;
  }
}

}  // namespace fp
