/*
 * Each physics step looks at the liquid twice: first whether it has poured and settled without a
 * result, which loses the level, then how many balls lie in the box, which drives the gauge and
 * the one-time decision. Both passes walk the same liquids list, but the count goes by position
 * alone while the settling watch also needs each ball's rigid body. isDone ends only the counting;
 * the settling watch goes on until the level itself is decided. The first frame must store the
 * gauge's full height before emptying it, since later steps scale from that value.
 */
#include "puzzle/LiquidSensor.h"

#include <algorithm>
#include <cmath>

#include "core/LevelOutcome.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/log/Log.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"
#include "puzzle/CharStatus.h"
#include "puzzle/LevelManager.h"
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

// Projecting a ball's offset on the object's own right and up axes tests it in the turned box,
// without regard to depth. With size 4 x 2 and a quarter turn, a ball 1.5 above the centre lies
// 1.5 along right, within the half width of 2, and is counted. The edge itself counts as inside.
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

void LiquidSensor::watchSettling() {
  LevelOutcome* level = LevelOutcome::current();
  // A negative time means the player has not acted yet, so no resting places are taken before the
  // first action.
  if (!level || level->levelDecided() || level->secondsSincePlayerActed() < 0) return;
  const bool first = restedAt_.empty();
  int balls = 0, moving = 0;
  size_t index = 0;
  for (const GameObject* liquid : liquids) {
    if (!liquid) continue;
    // The index advances for inactive children too, so a ball keeps its slot in restedAt_ when
    // others drain. A ball added beyond the recorded slots has no starting place and cannot set
    // poured_.
    for (size_t i = 0; i < liquid->childCount(); ++i, ++index) {
      const GameObject* ball = liquid->child(i);
      const glm::vec2 at = ball->transform().position();
      if (first) restedAt_.push_back(at);
      const auto* body = ball->activeInHierarchy() ? ball->getComponent<Rigidbody2D>() : nullptr;
      if (!body) continue;
      ++balls;
      if (index < restedAt_.size() && glm::length(at - restedAt_[index]) > kPouredDistance) poured_ = true;
      if (glm::length(body->velocity()) > kStillSpeed) ++moving;
    }
  }
  // The cast rounds down: of 12 balls 2 may still move (2.4), of 4 none (0.8). When every ball has
  // drained, 0 <= 0 counts as settled, provided poured_ was set earlier.
  const bool settled = poured_ && moving <= static_cast<int>(kStragglers * static_cast<float>(balls));
  // One unsettled step sets the time back to zero, so the rest must be unbroken.
  stillFor_ = settled ? stillFor_ + Time::deltaTime() : 0.0f;
  const bool late = poured_ && level->secondsSincePlayerActed() >= kPouredSeconds;
  if (stillFor_ < kSettledSeconds && !late) return;
  log::info("LiquidSensor '{}': the liquid {} and decided nothing: the spider lives", gameObject().path(),
            late ? "has had its time" : "has come to rest");
  // A spider still awake gets the character: this sensor's own, or else another of the level's.
  LevelManager* lm = LevelManager::_instance;
  GameObject* character = characterAnimations ? characterAnimations : lm ? lm->mainCharacter : nullptr;
  SpiderController* spider = spiderAnimations ? spiderAnimations->getComponent<SpiderController>() : nullptr;
  // With no spider of its own, or one already frozen, the sensor takes the first unfrozen spider
  // under the level manager that is not a child spider. If there is none, nobody crawls but the
  // level is still lost.
  if ((!spider || spider->frozen()) && lm) {
    spider = nullptr;
    for (SpiderController* s : lm->gameObject().getComponentsInChildren<SpiderController>(false))
      if (!s->frozen() && !s->isChildSpider) {
        spider = s;
        break;
      }
  }
  if (spider) spider->CrawlTo(character);
  level->LevelFailed(FailCause::spider);
}

void LiquidSensor::onPhysicsStep() {
  watchSettling();
  if (isDone) return;
  const int count = CountBalls();
  if (gauge) {
    glm::vec3 s = gauge->transform().localScale();
    // With threshold 12, 6 balls give half the full height and 20 still give the full one. The
    // test for a positive threshold avoids a division by zero.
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
