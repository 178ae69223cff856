/*
 * A press is taken once: it sets open, clears the listed objects away, then either starts the cart
 * and reports the win or hands the pull to the level manager's count. The slide is left to
 * onFrame, which steps towards pullPos for as long as open is set. Nothing here clears open, so
 * the pin does not return.
 */
#include "puzzle/PullPinNormal.h"

#include "core/LevelOutcome.h"
#include "platform/data/ComponentType.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneUtil.h"
#include "platform/tween/Tween.h"
#include "puzzle/NewLevelManager.h"
#include "puzzle/ObjectMovement.h"
#include "puzzle/ApproachStep.h"
#include "core/AudioManager.h"
#include "puzzle/CartReactions.h"

namespace fp {

void PullPinNormal::describe(ComponentType<PullPinNormal>& t) {
  t.field("objectsToDisable", &PullPinNormal::objectsToDisable)
      .field("cart", &PullPinNormal::cart)
      .field("pullPos", &PullPinNormal::pullPos)
      .field("checkLevel3Count", &PullPinNormal::checkLevel3Count)
      .field("dropsOnCart", &PullPinNormal::dropsOnCart)
      .field("open", &PullPinNormal::open);
}

void PullPinNormal::onPress(const PointerEvent&) {
  // A pin with neither cart nor count still answers on a doomed cart, since its pull decides
  // nothing.
  if (open || ((cart || checkLevel3Count) && cart::doomed())) return;
  open = true;
  LevelOutcome::PlayerActed(&gameObject());
  AudioManager::PlayEffect(sfx::pinSlide);
  hideAll(objectsToDisable);
  if (dropsOnCart) cart::dropOnCart();

  NewLevelManager* level = NewLevelManager::_instance;
  if (cart) {
    if (auto* move = cart->getComponent<ObjectMovement>()) move->Move();
    cart::setHappy(level ? level->mainCharacter : nullptr);
    if (LevelOutcome* outcome = LevelOutcome::current()) outcome->LevelCompleteNormal();
    if (level && level->currentLevel == 1) {
      auto& heads = level->chatHead;
      // The bubbles are swapped by index, 1 out and 2 in; a shorter list skips the part it lacks.
      hide(heads.size() > 1 ? heads[1] : nullptr);
      if (GameObject* bubble = heads.size() > 2 ? heads[2] : nullptr) {
        show(bubble);
        TweenArgs a;
        a.x = 1.0f;
        a.y = 1.0f;
        a.time = 0.5f;
        a.easetype = EaseType::easeOutExpo;
        Tween::scaleTo(*bubble, a);
      }
    }
  }
  if (level && checkLevel3Count) {
    // The level number picks the check, so in levels other than 3 and 4 a marked pin counts for
    // nothing.
    if (level->currentLevel == 3) level->CheckForLevel3();
    if (level->currentLevel == 4) level->CheckForLevel4();
  }
}

void PullPinNormal::onFrame() {
  if (!open) return;
  // The current x is passed back as the target, so the motion is along y alone.
  approachStep(transform(), {transform().localPosition().x, pullPos}, 0.04f);
}

}  // namespace fp
