#include "puzzle/SpiderController.h"

#include <cmath>

#include "flow/GameManager.h"
#include "platform/data/ComponentType.h"
#include "platform/log/Log.h"
#include "platform/render/Animator.h"
#include "platform/render/EightBitEffect.h"
#include "platform/render/IcedEffect.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"
#include "puzzle/AudioManager.h"
#include "puzzle/CharacterController.h"
#include "puzzle/LevelManager.h"

namespace fp {
namespace {

void reportWin() {
  if (GameManager::_instance) GameManager::_instance->LevelComplete();
}

}  // namespace

void SpiderController::describe(ComponentType<SpiderController>& t) {
  t.field("isBlastSpider", &SpiderController::isBlastSpider)
      .field("allClips", &SpiderController::allClips)
      .field("isChildSpider", &SpiderController::isChildSpider)
      .field("isKilled", &SpiderController::isKilled)
      .field("hingJoints2", &SpiderController::hingJoints2)
      .method("SetFreezeAnimation", &SpiderController::SetFreezeAnimation);
}

namespace {
constexpr float kTwitchEvery = 3.1f;   // seconds between twitches
constexpr float kTwitchLength = 0.25f; // seconds
constexpr float kTwitchDegrees = 7.0f;
}  // namespace

void SpiderController::onFirstFrame() {
  GameObject* body = allClips.empty() ? nullptr : allClips[0];
  if (!body || body->getComponent<Animator>()) return;
  twitchBody_ = body;
  baseAngle_ = body->transform().localEulerAngles().z;
  // Spiders apart in the level twitch apart in time; no random draw, so no run changes.
  twitchClock_ = std::fmod(std::abs(transform().position().x) * 0.37f, kTwitchEvery);
}

void SpiderController::onFrame() {
  if (!twitchBody_ || frozen_) return;
  twitchClock_ += Time::deltaTime();
  if (twitchClock_ >= kTwitchEvery) twitchClock_ -= kTwitchEvery;
  float angle = baseAngle_;
  if (twitchClock_ < kTwitchLength) angle += kTwitchDegrees * std::sin(twitchClock_ / kTwitchLength * 6.2831853f * 2.0f);
  twitchBody_->transform().setLocalEulerAngles({0.0f, 0.0f, angle});
}

void SpiderController::SetFreezeAnimation() {
  if (twitchBody_ && !frozen_) twitchBody_->transform().setLocalEulerAngles({0.0f, 0.0f, baseAngle_});
  frozen_ = true;
  LevelManager* level = LevelManager::_instance;
  if (level && level->mainCharacter)
    if (auto* cc = level->mainCharacter->getComponent<CharacterController>()) cc->HappyCharacter();
  if (level && level->isBlastAndIceLevel) level->isBlastLevel = true;

  // A blast spider is caught by the blast, which has its own sound.
  if (!isBlastSpider) AudioManager::PlayEffect(sfx::freeze);
  GameObject* body = allClips.empty() ? nullptr : allClips[0];
  if (body) {
    if (auto* anim = body->getComponent<Animator>()) anim->SetTrigger("freeze");
    _sprite = body->getComponentsInChildren<SpriteRenderer>(false);
    for (SpriteRenderer* s : _sprite) {
      if (isBlastSpider)
        s->gameObject().addComponent<EightBitEffect>();
      else
        s->gameObject().addComponent<IcedEffect>();
    }
  }

  if (isChildSpider) return;
  if (!level) {
    log::warn("SpiderController '{}': no LevelManager running, the freeze counts for nothing", gameObject().path());
    return;
  }
  if (level->target <= 0 || isKilled) {
    reportWin();
    return;
  }
  isKilled = true;
  level->target -= 1;
  log::debug("LevelManager._instance.target{}", level->target);
  if (level->target <= 0) reportWin();
}

}  // namespace fp
