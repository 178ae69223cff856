/*
 * Scatters a fixed number of template copies at random over an unturned rectangle, once, on the
 * first frame. The copies become children of this object, which lets LiquidDrain and LiquidSensor
 * find them when it is in their lists.
 */
#include "props/LiquidGenarate.h"

#include "platform/data/ComponentType.h"
#include "platform/log/Log.h"
#include "platform/random/Random.h"
#include "platform/scene/GameObject.h"
#include "props/LiquidBall.h"

namespace fp {

void LiquidGenarate::describe(ComponentType<LiquidGenarate>& t) {
  t.field("_numLiquid", &LiquidGenarate::_numLiquid)
      .field("_width", &LiquidGenarate::_width)
      .field("_height", &LiquidGenarate::_height)
      .field("liquidBall", &LiquidGenarate::liquidBall)
      .field("instancePose", &LiquidGenarate::instancePose);
}

void LiquidGenarate::onFirstFrame() {
  // A missing template is reported only when balls were asked for; a count of zero stays silent.
  if (!liquidBall) {
    if (_numLiquid > 0) log::warn("LiquidGenarate '{}': no ball template, nothing spawned", gameObject().path());
    return;
  }
  const glm::vec3 centre = (instancePose ? *instancePose : gameObject()).transform().position();
  for (int i = 0; i < _numLiquid; ++i) {
    const float r1 = random::range(-1.0f, 1.0f);
    const float r2 = random::range(-1.0f, 1.0f);
    // With centre.x 10, _width 4 and r1 -0.5, x is 9. Depth is always 0, whatever the centre's z.
    const glm::vec3 at{centre.x + r1 * _width * 0.5f, centre.y + r2 * _height * 0.5f, 0.0f};
    copyLiquidBall(*liquidBall, &gameObject(), at);
  }
}

}  // namespace fp
