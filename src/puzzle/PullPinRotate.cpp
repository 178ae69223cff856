/*
 * One press turns the holder and, when a cart is set, settles what the turn means for the current
 * level. The checks run from final to temporary: an opened pin, a lost level or a doomed cart ends
 * the press silently, while a shut latch knocks and leaves the pin ready for another try. After
 * that, open is set for good and the level number selects the outcome.
 */
#include "puzzle/PullPinRotate.h"

#include "core/LevelOutcome.h"
#include "platform/data/ComponentType.h"
#include "platform/render/Animator.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneUtil.h"
#include "platform/tween/Tween.h"
#include "puzzle/NewLevelManager.h"
#include "puzzle/ObjectMovement.h"
#include "puzzle/PullPinNormal.h"
#include "core/AudioManager.h"
#include "puzzle/CartReactions.h"

namespace fp {

void PullPinRotate::describe(ComponentType<PullPinRotate>& t) {
  t.field("cart", &PullPinRotate::cart)
      .field("objectsToDisable", &PullPinRotate::objectsToDisable)
      .field("pinParent", &PullPinRotate::pinParent)
      .field("rotateAngle", &PullPinRotate::rotateAngle)
      .field("open", &PullPinRotate::open)
      .field("animatedBlade", &PullPinRotate::animatedBlade)
      .field("dropsOnCart", &PullPinRotate::dropsOnCart)
      .field("latch", &PullPinRotate::latch);
}

void PullPinRotate::onFirstFrame() {
  if (pinParent) prevAngle = pinParent->transform().eulerAngles().z;
}

// A missing latch, or one without a PullPinNormal, does not hold the holder.
bool PullPinRotate::latched() const {
  const auto* pin = latch ? latch->getComponent<PullPinNormal>() : nullptr;
  return pin && !pin->open;
}

void PullPinRotate::onPress(const PointerEvent&) {
  LevelOutcome* gm = LevelOutcome::current();
  if (open || (gm && gm->levelLost()) || cart::doomed()) return;
  if (latched()) {
    AudioManager::PlayEffect(sfx::pinBlocked);
    // Reported without the object, unlike a real turn below, and open stays false so the press can
    // be repeated.
    LevelOutcome::PlayerActed();
    return;
  }
  open = true;
  AudioManager::PlayEffect(sfx::lever);
  LevelOutcome::PlayerActed(&gameObject());
  hideAll(objectsToDisable);
  if (dropsOnCart) cart::dropOnCart();
  if (pinParent) {
    TweenArgs a;
    a.z = static_cast<float>(rotateAngle);
    a.time = 0.5f;
    Tween::rotateTo(*pinParent, a);
  }
  // The turn, the hidden objects and the drop are already done; what follows needs a cart, and
  // startCart uses the pointer without a test.
  if (!cart) return;

  NewLevelManager* level = NewLevelManager::_instance;
  GameObject* character = level ? level->mainCharacter : nullptr;
  auto startCart = [this] {
    if (auto* move = cart->getComponent<ObjectMovement>()) move->Move();
  };
  // With no level manager the value is 0, which falls to default. The cases can therefore use
  // level directly.
  switch (level ? level->currentLevel : 0) {
    case 5:
      startCart();
      cart::setHappy(character);
      if (gm) gm->LevelCompleteNormal();
      break;
    case 6:
      // The cart moves off in both outcomes; the spider check then decides between win and loss.
      startCart();
      if (!cart::spiderLeft()) {
        cart::setHappy(character);
        if (gm) gm->LevelCompleteNormal();
      } else {
        cart::setShock(character);
        if (gm) gm->LevelFailed(FailCause::spider);
      }
      break;
    case 7:
      // Here the cart stays where it is and the level manager does the counting, so a pin without
      // a blade adds nothing.
      if (animatedBlade) {
        if (auto* anim = animatedBlade->getComponent<Animator>()) anim->SetTrigger("Disable");
        level->CheckForLevel7();
      }
      break;
    default:
      break;
  }
}

}  // namespace fp
