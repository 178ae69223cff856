/*
 * Registers the camera type with its scene settings, and returns early when the registry already
 * holds it, so repeated calls change nothing.
 */
#include "platform/data/ComponentRegistry.h"
#include "platform/scene/Camera.h"

namespace fp {

void registerCoreComponents(ComponentRegistry& registry) {
  if (registry.find<Camera>()) return;
  registry.add<Camera>("Camera")
      .field("orthographicSize", &Camera::orthographicSize)
      .field("backgroundColor", &Camera::backgroundColor)
      .field("cullingMask", &Camera::cullingMask)
      .field("depth", &Camera::depth);
}

}  // namespace fp
