/*
 * Plays a liquid flow as a chain of scaling masks and settles what the flow does to the character,
 * the spider and the level. CheckMaskScale starts the tweens of one link, and their updates call
 * tweenOnUpdateCallBack, which watches maskObject's scale. Near full size it starts the next link
 * and, through finishStretch, triggers the reactions once. An ice background takes a side path:
 * its mask shrinks, a swirl replaces it and the level ends. onPhysicsStep separately strengthens
 * the two distortion effects while they are on.
 */
#include "puzzle/AlphaMaskObject.h"

#include "core/GameData.h"
#include "core/LevelOutcome.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/log/Log.h"
#include "platform/render/BlackHoleEffect.h"
#include "platform/render/LiquifyEffect.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneUtil.h"
#include "platform/tween/Tween.h"
#include "props/DirectionChanger.h"
#include "core/AudioManager.h"
#include "puzzle/CharStatus.h"
#include "puzzle/LevelManager.h"
#include "puzzle/MovePinObject.h"
#include "puzzle/SpiderController.h"
#include "puzzle/ValveOpen.h"

namespace fp {
namespace {

// The two steps are added once per physics step, so the effects' speed follows the physics rate
// and not the tween times.
constexpr float kLiquifyStep = 0.002f;
constexpr float kLiquifyMax = 1.0f;
constexpr float kTwistStep = 0.03f;
constexpr float kTwistMax = 1.6f;
constexpr float kIceTwistAt = 3.3f;  // x scale of the shrinking ice mask that starts the swirl

// Null counts as inactive, so optional objects need no check of their own.
bool isActiveObject(const GameObject* o) { return o && o->activeInHierarchy(); }

void lockSwitch(GameObject* o) {
  if (!o) return;
  if (auto* sw = o->getComponent<DirectionChanger>(); sw && sw->isActive) sw->isActive = false;
}

void freezeSpider(GameObject* spider) {
  if (!spider) return;
  if (auto* s = spider->getComponent<SpiderController>()) s->SetFreezeAnimation();
}

// Linear easing keeps the scale proportional to elapsed time, so the scale thresholds below also
// act as points in time.
TweenArgs scaleArgs(float x, float y, float time) {
  TweenArgs a;
  a.x = x;
  a.y = y;
  a.time = time;
  a.easetype = EaseType::linear;
  return a;
}

}  // namespace

// The strings are the names used from data and stay as spelled, previousMakObject included.
// flowDone is among them: an object loaded with it already true never runs finishStretch.
void AlphaMaskObject::describe(ComponentType<AlphaMaskObject>& t) {
  registerEnum<SetCharStatus>(
      {{"scare", SetCharStatus::scare}, {"panic", SetCharStatus::panic}, {"freeze", SetCharStatus::freeze}});
  t.field("isFirstObject", &AlphaMaskObject::isFirstObject)
      .field("xScale", &AlphaMaskObject::xScale)
      .field("yScale", &AlphaMaskObject::yScale)
      .field("tweenTime", &AlphaMaskObject::tweenTime)
      .field("maskObject", &AlphaMaskObject::maskObject)
      .field("maskObject2", &AlphaMaskObject::maskObject2)
      .field("scaleDownMaskObject", &AlphaMaskObject::scaleDownMaskObject)
      .field("flowDone", &AlphaMaskObject::flowDone)
      .field("previousMakObject", &AlphaMaskObject::previousMakObject)
      .field("nextMaskObject", &AlphaMaskObject::nextMaskObject)
      .field("setAnimation", &AlphaMaskObject::setAnimation)
      .field("setSpiderAnimation", &AlphaMaskObject::setSpiderAnimation)
      .field("setBlast", &AlphaMaskObject::setBlast)
      .field("characterAnimations", &AlphaMaskObject::characterAnimations)
      .field("spiderAnimations", &AlphaMaskObject::spiderAnimations)
      .field("fireParticle", &AlphaMaskObject::fireParticle)
      .field("fireDisableParticle", &AlphaMaskObject::fireDisableParticle)
      .field("liquifyImg", &AlphaMaskObject::liquifyImg)
      .field("liquify", &AlphaMaskObject::liquify)
      .field("setCharStatus", &AlphaMaskObject::setCharStatus)
      .field("bgIce", &AlphaMaskObject::bgIce)
      .field("bgIceMask", &AlphaMaskObject::bgIceMask)
      .field("bgIceScaleDownMask", &AlphaMaskObject::bgIceScaleDownMask)
      .field("circleTwist", &AlphaMaskObject::circleTwist)
      .field("movingPin", &AlphaMaskObject::movingPin)
      .field("changeDirectionObj", &AlphaMaskObject::changeDirectionObj)
      .field("changeDirectionObj2", &AlphaMaskObject::changeDirectionObj2)
      .field("valveObject", &AlphaMaskObject::valveObject)
      .method("CheckMaskScale", &AlphaMaskObject::CheckMaskScale);
}

// Also used to shrink, with a small target. Every tween started here reports to the same callback,
// which can therefore run several times per frame and has to tolerate repeats.
void AlphaMaskObject::grow(GameObject& o, float x, float y) {
  TweenArgs a = scaleArgs(x, y, tweenTime);
  a.onUpdate = TweenCallback("tweenOnUpdateCallBack", this, [this] { tweenOnUpdateCallBack(); });
  Tween::scaleTo(o, a);
}

// Can run repeatedly on one object, because the previous link calls it on each update near its
// end; poured_ keeps the pour sound to one play.
void AlphaMaskObject::CheckMaskScale() {
  if (isFirstObject && !poured_) {
    poured_ = true;
    AudioManager::PlayEffect(sfx::pour);
  }
  if (isFirstObject) {
    if (isActiveObject(scaleDownMaskObject)) grow(*scaleDownMaskObject, xScale, yScale);
    if (isActiveObject(liquifyImg)) liquify = true;
    if (maskObject) grow(*maskObject, xScale, yScale);
    if (maskObject2) grow(*maskObject2, xScale, yScale);
  } else {
    // A later link shrinks this object, where the first link grows it to full size.
    if (isActiveObject(scaleDownMaskObject)) grow(*scaleDownMaskObject, 0.1f, 0.1f);
    if (maskObject) grow(*maskObject, xScale, yScale);
  }
  // The switches and the gate are made inactive as the flow starts; finishStretch reads their open
  // or closed state only at the end.
  lockSwitch(changeDirectionObj);
  lockSwitch(changeDirectionObj2);
  if (movingPin)
    if (auto* gate = movingPin->getComponent<MovePinObject>(); gate && gate->isActive) gate->isActive = false;
}

// Shown before it is started, because CheckMaskScale skips a scaleDownMaskObject that is not
// active in the hierarchy, as a child of a hidden object would be.
void AlphaMaskObject::startNext() {
  if (!nextMaskObject) return;
  show(nextMaskObject);
  if (auto* next = nextMaskObject->getComponent<AlphaMaskObject>()) next->CheckMaskScale();
}

void AlphaMaskObject::tweenOnUpdateCallBack() {
  // Progress is measured on maskObject whichever object's tween made the call, so without one
  // nothing below happens.
  if (!maskObject) return;
  const glm::vec3 s = maskObject->transform().localScale();

  // With yScale 10 the fire goes out from a y scale of 6, ahead of the handover at 8. Once the
  // replacement particle is active the swap is not repeated.
  if (fireDisableParticle && s.y >= yScale - 4 && !fireDisableParticle->activeInHierarchy()) {
    hide(fireParticle);
    show(fireDisableParticle);
  }

  // Hiding the object makes this test fail on later updates, so the shrinking of the ice mask
  // starts only once.
  if (isActiveObject(scaleDownMaskObject) && scaleDownMaskObject->transform().localScale().x >= yScale - 2) {
    hide(scaleDownMaskObject);
    show(bgIce);
    show(bgIceMask);
    if (bgIceMask) {
      TweenArgs a = scaleArgs(0.1f, 0.1f, tweenTime);
      a.onUpdate = TweenCallback("tweenOnUpdateCallBackForTwill", this, [this] { tweenOnUpdateCallBackForTwill(); });
      Tween::scaleTo(*bgIceMask, a);
    }
  }

  // The handover comes before the tween ends: growing from 0 to 10 in 2 s, it starts at 8, after
  // 1.6 s.
  if (s.y >= yScale - 2) {
    startNext();
    if (setSpiderAnimation && setAnimation) {
      setSpiderAnimation = false;
      setAnimation = false;
      freezeSpider(spiderAnimations);
      if (LevelManager::_instance) LevelManager::_instance->SpiderBlast();
    }
    if (!flowDone) finishStretch();
  }
}

// Later blocks override earlier ones: the gate sets the flags first, then the switch, then the
// valve, and only the result triggers reactions. On level 17, for example, a switch with `close`
// set turns the character's reaction off and the spider's on, whatever the gate chose.
void AlphaMaskObject::finishStretch() {
  flowDone = true;
  startNext();
  log::debug("ProgeressDone");
  const int level = GameData::GetSelectedLevel();

  if (movingPin)
    if (auto* gate = movingPin->getComponent<MovePinObject>()) {
      if (gate->open) {
        setAnimation = false;
        if (level == 4) setSpiderAnimation = true;
      } else {
        // Level 18 keeps its flag here; its switch, if it has one with changeAnimOnClick, decides
        // below.
        if (level != 18) setAnimation = true;
        if (level == 4) setSpiderAnimation = false;
      }
    }

  if (changeDirectionObj)
    if (auto* sw = changeDirectionObj->getComponent<DirectionChanger>(); sw && sw->changeAnimOnClick) {
      if (level == 17 || level == 20 || level == 22 || level == 23 || level == 33) {
        setAnimation = !sw->close;
        setSpiderAnimation = sw->close;
      } else if (level == 18 || level == 19 || level == 24) {
        setSpiderAnimation = false;
        setAnimation = sw->open;
      }
    }

  if (valveObject && (level == 27 || level == 29))
    if (auto* valve = valveObject->getComponent<ValveOpen>(); valve && valve->changeAnimOnClick)
      setSpiderAnimation = valve->open;

  if (setAnimation) reactWithStatus(characterAnimations, setCharStatus, liquidCause(&gameObject()));
  log::debug("set spider animation{}", setSpiderAnimation ? "True" : "False");
  if (setSpiderAnimation) freezeSpider(spiderAnimations);
  LevelManager* lm = LevelManager::_instance;
  if (setAnimation && setBlast && lm) lm->Blast();
  if (setSpiderAnimation && setBlast && lm) {
    lm->isBlastLevel = true;
    lm->SpiderBlast();
  }
}

// Does nothing until the ice mask has shrunk to an x scale of 3.3. The inactive check on
// circleTwist keeps its 1.5 s shrink from being restarted.
void AlphaMaskObject::tweenOnUpdateCallBackForTwill() {
  log::debug("call here");
  if (!bgIceMask || bgIceMask->transform().localScale().x > kIceTwistAt) return;
  if (circleTwist && !circleTwist->activeInHierarchy()) {
    show(circleTwist);
    hide(bgIce);
    hide(bgIceMask);
    hide(bgIceScaleDownMask);
    Tween::scaleTo(*circleTwist, scaleArgs(0.1f, 0.1f, 1.5f));
  }
  LevelManager* lm = LevelManager::_instance;
  LevelOutcome* gm = LevelOutcome::current();
  // Without a LevelManager this is false, and the level counts as complete.
  const bool exhaust = lm && lm->isExhaustAndSpiderLevel;
  if (gm && !exhaust) gm->LevelComplete();
  if (gm && exhaust) gm->LevelFailed(liquidCause(&gameObject()));
}

// The limit is tested before adding, so the final value can pass it by up to one step: from 0,
// distortion reaches 1.59 after 53 steps, then 1.62, and stops there.
void AlphaMaskObject::onPhysicsStep() {
  if (liquifyImg && liquify)
    if (auto* fx = liquifyImg->getComponent<LiquifyEffect>(); fx && fx->strength <= kLiquifyMax)
      fx->strength += kLiquifyStep;
  if (circleTwist && circleTwist->activeInHierarchy())
    if (auto* fx = circleTwist->getComponent<BlackHoleEffect>(); fx && fx->distortion <= kTwistMax)
      fx->distortion += kTwistStep;
}

}  // namespace fp
