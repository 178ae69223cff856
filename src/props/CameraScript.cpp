/*
 * Sets the camera's orthographic size once from the rink's bounds and the screen's aspect; later
 * changes to either are not followed.
 */
#include "props/CameraScript.h"

#include "platform/data/ComponentType.h"
#include "platform/log/Log.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Camera.h"
#include "platform/scene/GameObject.h"

namespace fp {

void CameraScript::describe(ComponentType<CameraScript>& t) { t.field("rink", &CameraScript::rink); }

void CameraScript::onFirstFrame() {
  Camera* cam = gameObject().getComponent<Camera>();
  if (!cam || !rink) {
    log::warn("CameraScript on '{}': needs a Camera and a rink", gameObject().name());
    return;
  }
  const glm::vec3 size = rink->bounds().size;
  if (size.x <= 0.0f || size.y <= 0.0f || Screen::height() <= 0) {
    log::warn("CameraScript on '{}': rink bounds {}x{} cannot be fitted", gameObject().name(), size.x, size.y);
    return;
  }
  const float screenAspect = static_cast<float>(Screen::width()) / static_cast<float>(Screen::height());
  const float targetAspect = size.x / size.y;
  // The size is half the visible height. A 10x5 rink (aspect 2) on a square screen gives 2 / 1 * 5
  // * 0.5 = 5, so 10 units show each way and the width just fits.
  cam->orthographicSize = screenAspect >= targetAspect ? size.y * 0.5f : targetAspect / screenAspect * size.y * 0.5f;
}

}  // namespace fp
