/*
 * Switches the character between its poses by recolouring sprites, with the matching fire object,
 * sound and breathing. Each change after the first frame starts with HideAllClips, which also
 * collects the sprite lists that showPose then paints, so hiding has to come before showing. The
 * still pose goes its own way through showFreeze, which picks the face and the ice and stops the
 * breathing.
 */
#include "puzzle/CharacterController.h"

#include "core/GameData.h"
#include "platform/data/ComponentType.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/IcedEffect.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneUtil.h"
#include "props/IdleMotion.h"
#include "core/AudioManager.h"
#include "core/Skins.h"

namespace fp {
namespace {

// Painting replaces the whole colour, so any tint a pose sprite had is lost from the first hide
// on.
constexpr Color kShown{1, 1, 1, 1};
constexpr Color kHidden{1, 1, 1, 0};

void paint(const std::vector<SpriteRenderer*>& sprites, Color c) {
  for (SpriteRenderer* s : sprites)
    if (s) s->color = c;
}

// The pose's own sprite wins over one on a child; null when it has neither.
SpriteRenderer* freezeSprite(GameObject* pose) {
  if (!pose) return nullptr;
  if (auto* s = pose->getComponent<SpriteRenderer>()) return s;
  return pose->getComponentInChildren<SpriteRenderer>(true);
}

IcedEffect* icedLook(SpriteRenderer* sprite) {
  return sprite ? sprite->gameObject().getComponent<IcedEffect>() : nullptr;
}

// Key 0 means sound is on, so any other value silences the voice clips.
bool soundOn() { return GameData::GetSoundKey() == 0; }

constexpr float kBreath = 0.02f;        // of the height
constexpr float kBreathPeriod = 2.4f;   // seconds

}  // namespace

void CharacterController::describe(ComponentType<CharacterController>& t) {
  t.field("isBlastCharacter", &CharacterController::isBlastCharacter)
      .field("characterHappy", &CharacterController::characterHappy)
      .field("idleFire", &CharacterController::idleFire)
      .field("scareFire", &CharacterController::scareFire)
      .field("panicFire", &CharacterController::panicFire)
      .field("allClips", &CharacterController::allClips)
      .method("SetIdleAnimation", &CharacterController::SetIdleAnimation)
      .method("SetScaredAnimation", &CharacterController::SetScaredAnimation)
      .method("SetPanicAnimation", &CharacterController::SetPanicAnimation)
      .method("SetFreezeAnimation", &CharacterController::SetFreezeAnimation)
      .method("SetShockAnimation", &CharacterController::SetShockAnimation)
      .method("SetBurntAnimation", &CharacterController::SetBurntAnimation)
      .method("HappyCharacter", &CharacterController::HappyCharacter);
}

void CharacterController::onFirstFrame() {
  Skins::Wear(gameObject());
  // showFreeze swaps these two faces in at the moment of the loss; fetching them early spares a
  // load at that point. A freeze pose with a picture of its own never swaps, so it needs neither.
  if (SpriteRenderer* frozen = freezeSprite(pose(3)); frozen && Skins::IsCharacterPicture(frozen->sprite))
    for (const char* face : {"sprites/character_burnt.svg", "sprites/character_shocked.svg"})
      Texture::prefetch(Skins::Picture(face, Skins::Chosen()));
  breaths_.clear();
  for (GameObject* p : allClips) {
    // Breathing rescales the object, which would also work on a collider or body attached to it,
    // and a pose with its own IdleMotion already moves.
    if (!p || p->getComponent<IdleMotion>() || p->getComponent<Collider2D>() || p->getComponent<Rigidbody2D>()) continue;
    auto& breath = p->addComponent<IdleMotion>();
    breath.kind = IdleMotion::Kind::breathe;
    breath.amount = kBreath;
    breath.period = kBreathPeriod;
    breaths_.push_back(&breath);
  }
  // The order matters: SetIdleAnimation does not hide anything itself, and it paints the idle list
  // that HideAllClips fills.
  HideAllClips();
  SetIdleAnimation();
}

// Each motion is put to rest before it is disabled, so that a pose does not stay stopped in the
// middle of a breath.
void CharacterController::breathe(bool on) {
  for (IdleMotion* b : breaths_) {
    if (!on) b->rest();
    b->setEnabled(on);
  }
}

// The lists are rebuilt from the pose objects at each call, so sprites added to a pose since the
// last change are hidden too.
void CharacterController::HideAllClips() {
  auto collect = [this](size_t i, std::vector<SpriteRenderer*>& list) {
    list.clear();
    if (GameObject* p = pose(i)) list = p->getComponentsInChildren<SpriteRenderer>(false);
    paint(list, kHidden);
  };
  collect(0, _spritesIdle);
  collect(1, spritesScared);
  collect(2, spritesPanic);
  collect(4, spritesHappy);
  // Pose 3 has a single sprite and no list. Its ice is switched off here along with its colour, so
  // it cannot linger under the next pose.
  if (SpriteRenderer* s = freezeSprite(pose(3))) {
    s->color = kHidden;
    if (IcedEffect* ice = icedLook(s)) ice->setEnabled(false);
  }
  hide(idleFire);
  hide(scareFire);
  hide(panicFire);
}

// Index 3 has no case here because showFreeze handles it; an index without a case only restarts
// the breathing.
void CharacterController::showPose(size_t i) {
  breathe(true);
  switch (i) {
    case 0: paint(_spritesIdle, kShown); break;
    case 1: paint(spritesScared, kShown); break;
    case 2: paint(spritesPanic, kShown); break;
    case 4: paint(spritesHappy, kShown); break;
    default: break;
  }
}

// Breathing stops even when the character has no freeze sprite. For Look::burnt, a character
// picture becomes the burnt face, no IcedEffect is added, and one already there is disabled.
void CharacterController::showFreeze(Look look) {
  breathe(false);
  SpriteRenderer* s = freezeSprite(pose(3));
  if (!s) return;
  s->color = kShown;
  const bool iced = look == Look::frozen;
  // The one still pose wears the face of what stopped him: the ice, a burn (a blast, lava) or
  // the jolt of a shock.
  if (Skins::IsCharacterPicture(s->sprite))
    s->sprite = Skins::Picture(iced                   ? "sprites/character_frozen.svg"
                               : look == Look::shocked ? "sprites/character_shocked.svg"
                                                       : "sprites/character_burnt.svg",
                               Skins::Chosen());
  IcedEffect* ice = icedLook(s);
  // A freeze pose drawn without an iced look of its own (the cart levels') takes one when frozen.
  if (!ice && iced) ice = &s->gameObject().addComponent<IcedEffect>();
  if (ice) ice->setEnabled(iced);
}

void CharacterController::SetIdleAnimation() {
  showPose(0);
  show(idleFire);
}

void CharacterController::SetScaredAnimation() {
  HideAllClips();
  showPose(1);
  show(scareFire);
  if (soundOn() && AudioManager::_instance) AudioManager::_instance->PlayGaspSound();
}

void CharacterController::SetPanicAnimation() {
  HideAllClips();
  showPose(2);
  show(panicFire);
  if (soundOn() && AudioManager::_instance) AudioManager::_instance->PlayGaspSound();
}

void CharacterController::SetFreezeAnimation() {
  HideAllClips();
  // A blast character is shown burnt instead of iced, and the freeze effect sound is left out to
  // match.
  showFreeze(isBlastCharacter ? Look::burnt : Look::frozen);
  if (!isBlastCharacter) AudioManager::PlayEffect(sfx::freeze);
  if (soundOn() && AudioManager::_instance) AudioManager::_instance->PlayScreamSound();
}

void CharacterController::SetShockAnimation() {
  HideAllClips();
  showFreeze(Look::shocked);
  AudioManager::PlayEffect(sfx::shock);
  if (soundOn() && AudioManager::_instance) AudioManager::_instance->PlayScreamSound();
}

void CharacterController::SetBurntAnimation() {
  HideAllClips();
  showFreeze(Look::burnt);
  AudioManager::PlayEffect(sfx::sizzle);
  if (soundOn() && AudioManager::_instance) AudioManager::_instance->PlayScreamSound();
}

void CharacterController::HappyCharacter() {
  HideAllClips();
  showPose(4);
  if (soundOn() && AudioManager::_instance) AudioManager::_instance->playLaughSound();
}

}  // namespace fp
