#include "puzzle/LiquidSensor.h"

#include <algorithm>
#include <cmath>

#include "platform/data/ComponentRegistry.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "puzzle/CharStatus.h"
#include "puzzle/SpiderController.h"

namespace fp {

void LiquidSensor::describe(ComponentType<LiquidSensor>& t) {
  registerEnum<SetCharStatus>(
      {{"scare", SetCharStatus::scare}, {"panic", SetCharStatus::panic}, {"freeze", SetCharStatus::freeze}});
  t.field("liquids", &LiquidSensor::liquids)
      .field("size", &LiquidSensor::size)
      .field("threshold", &LiquidSensor::threshold)
      .field("spiderAnimations", &LiquidSensor::spiderAnimations)
      .field("characterAnimations", &LiquidSensor::characterAnimations)
      .field("setCharStatus", &LiquidSensor::setCharStatus)
      .field("gauge", &LiquidSensor::gauge)
      .field("isDone", &LiquidSensor::isDone);
}

int LiquidSensor::CountBalls() const {
  const Transform& t = transform();
  const glm::vec3 centre = t.position();
  const glm::vec3 right = t.right(), up = t.up();
  const glm::vec2 half = size * 0.5f;
  int n = 0;
  for (const GameObject* liquid : liquids) {
    if (!liquid) continue;
    for (size_t i = 0; i < liquid->childCount(); ++i) {
      const GameObject* ball = liquid->child(i);
      if (!ball->activeSelf()) continue;
      const glm::vec3 d = ball->transform().position() - centre;
      if (std::abs(glm::dot(d, right)) <= half.x && std::abs(glm::dot(d, up)) <= half.y) ++n;
    }
  }
  return n;
}

void LiquidSensor::onFirstFrame() {
  if (gauge) {
    glm::vec3 s = gauge->transform().localScale();
    gaugeFull_ = s.y;
    s.y = 0;
    gauge->transform().setLocalScale(s);
  }
  if (threshold <= 0) log::warn("LiquidSensor '{}': threshold {} decides on the first step", gameObject().path(), threshold);
  if (!spiderAnimations && !characterAnimations)
    log::warn("LiquidSensor '{}': neither a spider nor a character to freeze", gameObject().path());
}

void LiquidSensor::onPhysicsStep() {
  if (isDone) return;
  const int count = CountBalls();
  if (gauge) {
    glm::vec3 s = gauge->transform().localScale();
    s.y = gaugeFull_ * std::min(1.0f, threshold > 0 ? static_cast<float>(count) / threshold : 1.0f);
    gauge->transform().setLocalScale(s);
  }
  if (count >= threshold) decide(count);
}

void LiquidSensor::decide(int count) {
  isDone = true;
  log::info("LiquidSensor '{}': {} balls in, {}", gameObject().path(), count,
            spiderAnimations ? "the spider freezes" : "the character reacts");
  if (spiderAnimations)
    if (auto* s = spiderAnimations->getComponent<SpiderController>()) s->SetFreezeAnimation();
  if (characterAnimations) {
    // The loss is named after the liquid: lava when the balls of one of the counted liquids are.
    FailCause cause = FailCause::ice;
    for (GameObject* liquid : liquids)
      if (liquidCause(liquid) == FailCause::lava) cause = FailCause::lava;
    reactWithStatus(characterAnimations, setCharStatus, cause);
  }
}

}  // namespace fp
