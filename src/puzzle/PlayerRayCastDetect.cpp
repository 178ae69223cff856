/*
 * Casts a ray ahead of the cart every physics step and lets the name of the object hit choose the
 * reaction: halting the cart, showing fright, losing the level or zooming the camera out. Halting
 * goes through the ObjectMovement among the parents, whose Stop also brings up the level's
 * options. The character and the camera come from NewLevelManager::_instance, the level's outcome
 * from LevelOutcome::current().
 */
#include "puzzle/PlayerRayCastDetect.h"

#include "core/GameData.h"
#include "core/LevelOutcome.h"
#include "platform/data/ComponentType.h"
#include "platform/log/Log.h"
#include "platform/physics/Physics3D.h"
#include "platform/scene/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneUtil.h"
#include "platform/tween/Tween.h"
#include "puzzle/NewLevelManager.h"
#include "puzzle/ObjectMovement.h"
#include "puzzle/SpiderController.h"
#include "puzzle/CartReactions.h"

namespace fp {

void PlayerRayCastDetect::describe(ComponentType<PlayerRayCastDetect>& t) {
  t.field("distance", &PlayerRayCastDetect::distance).field("currentValue", &PlayerRayCastDetect::currentValue);
}

void PlayerRayCastDetect::onPhysicsStep() {
  // A cart rolling out of a won level meets nothing any more.
  if (const auto* carrier = gameObject().getComponentInParent<ObjectMovement>(); carrier && carrier->rollingOut()) return;
  const Transform& t = transform();
  RaycastHit3D hit = Physics3D::raycast(t.position(), t.right(), distance, Physics3D::allLayersBut(kUnseenLayer));
  if (!hit || !hit.object) return;
  GameObject& other = *hit.object;
  const std::string& n = other.name();
  NewLevelManager* level = NewLevelManager::_instance;
  GameObject* character = level ? level->mainCharacter : nullptr;
  LevelOutcome* gm = LevelOutcome::current();

  if (n == "stones") {
    // The obstacle is hidden as it is met, so that it does not halt the cart again once the cart
    // is sent on.
    hide(&other);
    stopCarrier();
    cart::setScared(character);
  }
  if (n == "spiderCollider") {
    log::debug("{}", n);
    hide(&other);
    stopCarrier();
    // The spider gets the character: it crawls into the cart and freezes it.
    if (auto* spider = other.getComponentInParent<SpiderController>()) spider->CrawlTo(character);
    if (gm) gm->LevelFailed(FailCause::spider);
  }
  if (n == "l2Pin") {
    hide(&other);
    // A cart sent on before it got here (its pin pulled early) finds the way open and goes on.
    const auto* carrier = gameObject().getComponentInParent<ObjectMovement>();
    // sentOn is set by Move and not by the cart's own delayed start, which tells an early release
    // from the ordinary approach. Without a carrier the prompt and the fright still show.
    if (!carrier || !carrier->sentOn()) {
      stopCarrier();
      if (level && level->chatHead.size() > 1) show(level->chatHead[1]);
      cart::setScared(character);
    }
  }
  if (n == "CharacterCollider") {
    log::debug("Collided with character");
    stopCarrier();
    if (gm) {
      gm->LevelFailed();
      // This collider is not hidden, so the ray can meet it again on later steps. Testing that the
      // badge is not yet shown keeps its growing animation from starting afresh each time.
      if (gm->failedBadge() && !isShown(gm->failedBadge())) {
        show(gm->failedBadge());
        TweenArgs a;
        a.x = 0.0f;
        a.y = 0.0f;
        a.time = 0.5f;
        a.easetype = EaseType::easeOutExpo;
        a.ignoreTimeScale = true;  // the HUD's badge keeps its pace through the loss's slow motion
        Tween::scaleFrom(*gm->failedBadge(), a);
      }
      if (GameData::GetSelectedLevel() == 1 && isShown(gm->tutorial(1))) hide(gm->tutorial(1));
    }
  }
  if (n == "level_11_Collider") {
    log::debug("this is level 11");
    // Hiding the marker and testing that it is active keep the zoom from being started again while
    // it runs.
    if (other.activeInHierarchy()) {
      hide(&other);
      stopCarrier();
      cart::setScared(character);
      zoomOut();
    }
  }
}

void PlayerRayCastDetect::stopCarrier() {
  if (auto* carrier = gameObject().getComponentInParent<ObjectMovement>()) carrier->Stop();
}

// Prefers the camera that NewLevelManager chose to follow the cart and falls back to the main one,
// for instance before SetCameras has run.
Camera* PlayerRayCastDetect::zoomCamera() const {
  NewLevelManager* level = NewLevelManager::_instance;
  if (level && level->mainCamera)
    if (auto* cam = level->mainCamera->getComponent<Camera>()) return cam;
  return Camera::main();
}

void PlayerRayCastDetect::zoomOut() {
  if (!NewLevelManager::_instance) return;
  Camera* cam = zoomCamera();
  if (!cam) {
    log::warn("PlayerRayCastDetect: no main camera to zoom out");
    return;
  }
  // The tween starts from the camera's present size, so the view does not jump, and ends at 17
  // after one second.
  currentValue = cam->orthographicSize;
  TweenArgs a;
  a.time = 1.0f;
  a.onUpdate = TweenCallback{"tweenOnUpdateCallBack", this, [this](float v) { tweenOnUpdateCallBack(v); }};
  Tween::valueTo(cam->gameObject(), currentValue, 17.0f, a);
}

void PlayerRayCastDetect::tweenOnUpdateCallBack(float newValue) {
  currentValue = newValue;
  // The camera is looked up anew for each tween value, so no pointer to it is kept during the
  // zoom, and a value that finds no camera changes only currentValue.
  if (Camera* cam = zoomCamera()) cam->orthographicSize = newValue;
}

}  // namespace fp
