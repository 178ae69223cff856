/*
 * Presses and contacts set the open and close flags, and onFrame acts on them: it steps the pin
 * out or home, fires the character's reaction and starts the reveal masks. With lock pins, the
 * masks wait for an open lock and, apart from a first mask, for their predecessor's flowDone.
 * Without lock pins, each entry goes through releaseMask on each open frame. A contact with a shut
 * pin reverses the flags, and the next onFrame carries the pin home.
 */
#include "puzzle/PullPinObject.h"

#include "core/LevelOutcome.h"
#include "platform/audio/AudioSource.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneUtil.h"
#include "puzzle/AlphaMaskObject.h"
#include "puzzle/ApproachStep.h"
#include "core/AudioManager.h"
#include "puzzle/CharStatus.h"
#include "puzzle/LevelManager.h"
#include "puzzle/MaskRelease.h"

namespace fp {
namespace {

// Rates handed to approachStep; behind a shut lock the pin gets 0.01, a quarter of the 0.04 used
// once the lock is open.
constexpr float kPull = 0.04f;
constexpr float kBlocked = 0.01f;
constexpr float kOpenFree = 0.02f;
constexpr float kHome = 0.5f;

AlphaMaskObject* maskOf(GameObject* o) { return o ? o->getComponent<AlphaMaskObject>() : nullptr; }

// True also means that m is not null, so callers use m afterwards without a test of their own. A
// mask with no previous one gives false and needs another way to start.
bool predecessorDone(AlphaMaskObject* m) {
  AlphaMaskObject* prev = m ? maskOf(m->previousMakObject) : nullptr;
  return prev && prev->flowDone;
}

}  // namespace

void PullPinObject::describe(ComponentType<PullPinObject>& t) {
  registerEnum<PinType>(
      {{"openType", PinType::openType}, {"pullType", PinType::pullType}, {"moveType", PinType::moveType}});
  registerEnum<SetCharStatus>(
      {{"scare", SetCharStatus::scare}, {"panic", SetCharStatus::panic}, {"freeze", SetCharStatus::freeze}});
  t.field("pinType", &PullPinObject::pinType)
      .field("hitSound", &PullPinObject::hitSound)
      .field("objectsToEnable", &PullPinObject::objectsToEnable)
      .field("open", &PullPinObject::open)
      .field("close", &PullPinObject::close)
      .field("hit", &PullPinObject::hit)
      .field("openPos", &PullPinObject::openPos)
      .field("pullPos", &PullPinObject::pullPos)
      .field("setAnimation", &PullPinObject::setAnimation)
      .field("setSpiderAnimation", &PullPinObject::setSpiderAnimation)
      .field("characterAnimations", &PullPinObject::characterAnimations)
      .field("spiderAnimations", &PullPinObject::spiderAnimations)
      .field("setCharStatus", &PullPinObject::setCharStatus)
      .field("lockPinObjects", &PullPinObject::lockPinObjects)
      .field("canPull", &PullPinObject::canPull)
      .field("particle", &PullPinObject::particle)
      .field("isBlastPin", &PullPinObject::isBlastPin)
      .field("isIcePin", &PullPinObject::isIcePin)
      .method("CheckToOpen", &PullPinObject::CheckToOpen)
      .method("CheckToOpenAfterFlow", &PullPinObject::CheckToOpenAfterFlow);
}

void PullPinObject::onFirstFrame() {
  AudioSource = gameObject().getComponent<fp::AudioSource>();
  rb2D = gameObject().getComponent<Rigidbody2D>();
  // Without this the first press would take the closing branch and leave the pin where it is.
  close = true;
}

void PullPinObject::onPress(const PointerEvent&) {
  LevelOutcome::PlayerActed(&gameObject());
  // The flag alone decides, not the position, so a pin halfway home can be sent out again.
  if (close) {
    open = true;
    close = false;
    bool blocked = false;
    for (GameObject* lockObj : lockPinObjects) {
      auto* lock = lockObj ? lockObj->getComponent<PullPinObject>() : nullptr;
      // One shut, null or pinless entry is enough to choose the blocked sound. The pin is open all
      // the same and creeps in onFrame.
      if (!(lock && lock->open)) blocked = true;
    }
    AudioManager::PlayEffect(blocked ? sfx::pinBlocked : sfx::pinSlide);
    LevelManager* lm = LevelManager::_instance;
    // Set at the press, even when a lock blocks the pin. If both marks are on, the ice line runs
    // last and the flag ends up false.
    if (isBlastPin && lm) lm->isBlastLevel = true;
    if (isIcePin && lm) lm->isBlastLevel = false;
  } else {
    open = false;
    close = true;
  }
}

void PullPinObject::react() {
  if (!setAnimation) return;
  reactWithStatus(characterAnimations, setCharStatus);
  // Cleared after use because onFrame calls this on each frame the pin is free to move; otherwise
  // the reaction would be sent again and again.
  setAnimation = false;
}

void PullPinObject::onFrame() {
  Transform& t = transform();
  if (open) {
    if (canPull) approachStep(t, {t.localPosition().x, pullPos}, kPull);
    // The index matters: lock i also stands for entry i of objectsToEnable. With two locks, a
    // first mask at place 0 or 1 can be started through its lock, while one at place 2 is not
    // reached by that rule.
    for (size_t i = 0; i < lockPinObjects.size(); ++i) {
      GameObject* lockObj = lockPinObjects[i];
      auto* lock = lockObj ? lockObj->getComponent<PullPinObject>() : nullptr;
      if (!(lock && lock->open)) {
        approachStep(t, {t.localPosition().x, pullPos}, kBlocked);
        // A shut lock releases no masks and triggers no reaction, but the locks after it are still
        // handled in this frame.
        continue;
      }
      approachStep(t, {t.localPosition().x, pullPos}, kPull);
      react();
      for (GameObject* entry : objectsToEnable)
        if (AlphaMaskObject* m = maskOf(entry); predecessorDone(m)) {
          show(entry);
          m->CheckMaskScale();
        }
      // The entry at the lock pin's own place in the list may be the flow's first mask.
      if (i < objectsToEnable.size())
        if (AlphaMaskObject* m = maskOf(objectsToEnable[i]); m && m->isFirstObject && open) {
          show(objectsToEnable[i]);
          m->CheckMaskScale();
        }
    }
    if (lockPinObjects.empty()) {
      if (LevelOutcome* gm = LevelOutcome::current()) {
        // Runs on each open frame, so the isShown test limits hide to tutorials that are still up.
        if (isShown(gm->tutorial(1))) hide(gm->tutorial(1));
        if (isShown(gm->tutorial(5))) hide(gm->tutorial(5));
        if (isShown(gm->tutorial(19))) hide(gm->tutorial(19));
      }
      react();
      for (GameObject* entry : objectsToEnable) releaseMask(entry, open);
      approachStep(t, {t.localPosition().x, openPos}, kOpenFree);
    }
  }
  if (close) {
    // The faster home rate also applies after a bounce, since onContact sets the same flag as a
    // closing press.
    approachStep(t, {t.localPosition().x, 0.0f}, kHome);
    t.setLocalEulerAngles({0, 0, 0});
  }
}

void PullPinObject::onContact(const Contact& contact) {
  if (!contact.other || contact.other->tag() != "pin") return;
  auto* other = contact.other->getComponent<PullPinObject>();
  // An open pin is no obstacle; the bounce needs the other pin's close flag.
  if (!other || !other->close) return;
  open = false;
  close = true;
  AudioManager::PlayEffect(sfx::pinBlocked);
  // The hitSound clip depends on the particle: a pin without one bounces with the blocked effect
  // alone.
  if (particle) {
    particle->Play();
    if (AudioSource) {
      AudioSource->clip = hitSound;
      AudioSource->Play();
    }
  }
}

void PullPinObject::showReadyMasks(bool start) {
  // These calls may arrive from the scene at a time when the pin is shut, and then nothing may
  // appear.
  if (!open) return;
  for (GameObject* entry : objectsToEnable)
    if (AlphaMaskObject* m = maskOf(entry); predecessorDone(m)) {
      show(entry);
      // With start false the mask is made visible but its scaling is not set going from here.
      if (start) m->CheckMaskScale();
    }
}

void PullPinObject::CheckToOpen() { showReadyMasks(true); }

void PullPinObject::CheckToOpenAfterFlow() { showReadyMasks(false); }

}  // namespace fp
