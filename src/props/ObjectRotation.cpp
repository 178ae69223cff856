/*
 * Adds a fixed turn to its object each frame, with an optional hold while time does not run at
 * normal speed.
 */
#include "props/ObjectRotation.h"

#include "platform/data/ComponentType.h"
#include "platform/scene/Transform.h"
#include "platform/time/Time.h"

namespace fp {

void ObjectRotation::describe(ComponentType<ObjectRotation>& t) {
  t.field("xAngle", &ObjectRotation::xAngle)
      .field("yAngle", &ObjectRotation::yAngle)
      .field("zAngle", &ObjectRotation::zAngle)
      .field("isObject", &ObjectRotation::isObject);
}

void ObjectRotation::onFrame() {
  // Slow motion, say a time scale of 0.5, also holds an isObject object.
  if (isObject && Time::timeScale() != 1.0f) return;
  transform().rotate({xAngle, yAngle, zAngle});
}

}  // namespace fp
