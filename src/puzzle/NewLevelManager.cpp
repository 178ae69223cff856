#include "puzzle/NewLevelManager.h"

#include "core/GameData.h"
#include "core/LevelOutcome.h"
#include "platform/data/ComponentType.h"
#include "platform/log/Log.h"
#include "platform/render/CameraFollow.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneUtil.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"
#include "props/CameraShake.h"
#include "puzzle/ObjectMovement.h"
#include "core/AudioManager.h"
#include "puzzle/CartReactions.h"

namespace fp {

NewLevelManager* NewLevelManager::_instance = nullptr;

void NewLevelManager::describe(ComponentType<NewLevelManager>& t) {
  t.field("currentLevel", &NewLevelManager::currentLevel)
      .field("targetFollow", &NewLevelManager::targetFollow)
      .field("chatHead", &NewLevelManager::chatHead)
      .field("level1Options_1", &NewLevelManager::level1Options_1)
      .field("blastObj", &NewLevelManager::blastObj)
      .field("movingObject", &NewLevelManager::movingObject)
      .field("mainCharacter", &NewLevelManager::mainCharacter)
      .field("spiderPouf", &NewLevelManager::spiderPouf)
      .field("characterPouf", &NewLevelManager::characterPouf)
      .field("Objects", &NewLevelManager::Objects)
      .field("allOptionImages", &NewLevelManager::allOptionImages)
      .field("dynamite", &NewLevelManager::dynamite)
      .method("ShowOptions", &NewLevelManager::ShowOptions)
      .method("ExplodeObstacles", &NewLevelManager::ExplodeObstacles)
      .method("UseHammer", &NewLevelManager::UseHammer)
      .method("UseShovel", &NewLevelManager::UseShovel)
      .method("CheckForLevel3", &NewLevelManager::CheckForLevel3)
      .method("CheckForLevel4", &NewLevelManager::CheckForLevel4)
      .method("CheckForLevel7", &NewLevelManager::CheckForLevel7)
      .method("HideAllObjects", &NewLevelManager::HideAllObjects);
}

namespace {

// A bubble or badge growing to full size with a bounce, as the level's prompts appear.
void popIn(GameObject* o) {
  if (!o) return;
  TweenArgs a;
  a.x = 1.0f;
  a.y = 1.0f;
  a.time = 1.0f;
  a.delay = 0.5f;
  a.easetype = EaseType::easeOutElastic;
  Tween::scaleTo(*o, a);
}

}  // namespace

void NewLevelManager::onFirstFrame() {
  _instance = this;
  invoke("SetCameras", 1.0f, [this] { SetCameras(); });
}

void NewLevelManager::onActivate() {
  invoke("SwitchLevel", 1.0f, [this] { SwitchLevel(); });
}

void NewLevelManager::onDestroy() {
  if (_instance == this) _instance = nullptr;
}

void NewLevelManager::onFrame() {
  if (rolledOut_) return;
  const LevelOutcome* outcome = LevelOutcome::current();
  if (outcome && outcome->levelWon()) RollOut();
}

void NewLevelManager::RollOut() {
  rolledOut_ = true;
  auto* cart = movingObject ? movingObject->getComponent<ObjectMovement>() : nullptr;
  if (!cart) return;
  cart->RollOut();
  GameObject* cam = mainCamera;
  if (!cam)
    if (Camera* main = Camera::main()) cam = &main->gameObject();
  if (auto* follow = cam ? cam->getComponent<CameraFollow>() : nullptr) follow->setEnabled(false);
}

GameObject* NewLevelManager::bubble(size_t i) const { return i < chatHead.size() ? chatHead[i] : nullptr; }

void NewLevelManager::SetCameras() {
  Engine* e = engine();
  if (!e) return;
  GameObject* cam = nullptr;
  if (CameraShake* shake = e->findFirst<CameraShake>()) {
    cam = &shake->gameObject();
    shake->setEnabled(false);
  }
  // Without a shaking camera in the scene the main camera is the one to follow the cart.
  if (!cam)
    if (Camera* main = Camera::main()) cam = &main->gameObject();
  if (!cam) {
    log::warn("NewLevelManager: level {} has no camera to follow the cart", currentLevel);
    return;
  }
  mainCamera = cam;
  if (auto* follow = cam->getComponent<CameraFollow>()) {
    follow->setEnabled(true);
    follow->setTarget(targetFollow ? &targetFollow->transform() : nullptr);
  } else {
    log::debug("NewLevelManager: camera '{}' has no CameraFollow", cam->name());
  }
}

void NewLevelManager::SwitchLevel() {
  switch (currentLevel) {
    case 1:
      hide(level1Options_1);
      show(bubble(0));
      popIn(bubble(0));
      break;
    case 2:
      hide(level1Options_1);
      break;
    default:
      break;
  }
}

void NewLevelManager::ShowOptions() {
  if (currentLevel == 1) {
    if (!chatHead.empty()) popIn(bubble(1));
    if (GameData::GetSelectedLevel() == 1 && LevelOutcome::current()) show(LevelOutcome::current()->tutorial(1));
  } else if (currentLevel == 2) {
    log::debug("showOptions+++");
    if (!chatHead.empty()) popIn(bubble(0));
    if (level1Options_1) {
      show(level1Options_1);
      TweenArgs a;
      a.y = level1Options_1->transform().position().y - 20.0f;
      a.time = 1.0f;
      a.delay = 0.5f;
      Tween::moveFrom(*level1Options_1, a);
    }
  }
}

void NewLevelManager::HideAllObjects() { hideAll(Objects); }

void NewLevelManager::CloseOptionImages() {
  for (Image* img : allOptionImages)
    if (img) img->raycastTarget = false;
}

void NewLevelManager::StartCart() {
  if (!movingObject) return;
  if (auto* cart = movingObject->getComponent<ObjectMovement>()) {
    cart->isMoving = true;
    cart->speed = cart->startSpeed;
  }
}

void NewLevelManager::ExplodeObstacles() {
  LevelOutcome::PlayerActed();
  AudioManager::PlayEffect(sfx::toolPick);
  show(dynamite);
  HideAllObjects();
  show(Objects.empty() ? nullptr : Objects[0]);
  CloseOptionImages();
  invoke("BlastStones", 1.0f, [this] { BlastStones(); });
  hide(bubble(0));
}

void NewLevelManager::BlastStones() {
  // The winning tool's effect booms only when it is a blast (a dynamite level's blast sprite); a
  // shovel's snow puff is heard as the tool it is.
  if (blastObj)
    for (const SpriteRenderer* s : blastObj->getComponentsInChildren<SpriteRenderer>(true))
      if (s->sprite.find("blast") != std::string::npos) {
        AudioManager::PlayEffect(sfx::blast);
        break;
      }
  hide(dynamite);
  show(blastObj);
  if (!Objects.empty() && Objects[0])
    if (auto* sprite = Objects[0]->getComponent<SpriteRenderer>()) sprite->color = Color{0, 0, 0, 0};
  if (LevelOutcome* outcome = LevelOutcome::current()) outcome->LevelCompleteNormal();
  StartCart();
  hide(bubble(0));
  cart::setHappy(mainCharacter);
}

void NewLevelManager::UseHammer() { UseLosingTool(1); }
void NewLevelManager::UseShovel() { UseLosingTool(2); }

void NewLevelManager::UseLosingTool(size_t prop) {
  LevelOutcome::PlayerActed();
  AudioManager::PlayEffect(sfx::toolPick);
  HideAllObjects();
  show(prop < Objects.size() ? Objects[prop] : nullptr);
  invoke("CallFailed", 1.5f, [this] { CallFailed(); });
  CloseOptionImages();
  hide(bubble(0));
  if (GameObject* badge = LevelOutcome::current() ? LevelOutcome::current()->failedBadge() : nullptr) {
    show(badge);
    TweenArgs a;
    a.x = 0.0f;
    a.y = 0.0f;
    a.time = 0.5f;
    a.delay = 1.5f;
    a.easetype = EaseType::easeOutExpo;
    a.ignoreTimeScale = true;  // the badge is the HUD's: the loss's slow-motion beat is the level's
    Tween::scaleFrom(*badge, a);
  }
  cart::setShock(mainCharacter);
}

void NewLevelManager::CallFailed() {
  if (LevelOutcome* outcome = LevelOutcome::current()) outcome->LevelFailed(FailCause::wrongTool);
}

void NewLevelManager::CheckForLevel3() {
  ++l3CompleteCount;
  log::debug("check {}", l3CompleteCount);
  if (l3CompleteCount < 2) return;
  CheckForLevel4();
}

void NewLevelManager::CheckForLevel4() {
  if (cartDoomed) return;
  const bool spiderLeft = cart::spiderLeft();
  StartCart();
  if (spiderLeft) {
    cart::setShock(mainCharacter);
    // The loss is the sensor's when the cart meets the spider; a boulder still falling may crush
    // the spider first, and the shocked cart then rolled on with the level never decided.
    invoke("CallFailed", kShockedRunLimit, [this] { CallFailed(); });
    return;
  }
  cart::setHappy(mainCharacter);
  if (LevelOutcome* outcome = LevelOutcome::current()) outcome->LevelCompleteNormal();
}

void NewLevelManager::CheckForLevel7() {
  ++l7CompleteCount;
  if (l7CompleteCount < 2 || cartDoomed) return;
  StartCart();
  cart::setHappy(mainCharacter);
  if (LevelOutcome* outcome = LevelOutcome::current()) outcome->LevelCompleteNormal();
}

}  // namespace fp
