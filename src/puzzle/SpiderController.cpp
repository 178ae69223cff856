#include "puzzle/SpiderController.h"

#include "flow/GameManager.h"
#include "platform/data/ComponentType.h"
#include "platform/log/Log.h"
#include "platform/render/Animator.h"
#include "platform/render/EightBitEffect.h"
#include "platform/render/IcedEffect.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/GameObject.h"
#include "puzzle/CharacterController.h"
#include "puzzle/LevelManager.h"
#include "puzzle/AudioManager.h"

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

void SpiderController::SetFreezeAnimation() {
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
