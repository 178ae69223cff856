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
#include "platform/time/Time.h"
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

// A pose of a tool relative to where it rests: turned by `angle` degrees and moved by `x` (towards
// the cart when negative) and `y`, at `t` seconds after the press.
struct ToolKey {
  float t, angle, x, y;
};

// Winds up, strikes, bounces off up and back towards the cart, and falls beside the rock.
constexpr ToolKey kHammer[] = {{0.0f, 0, 0, 0},         {0.25f, 0, 0, 0},        {0.65f, 45, 0.15f, 0.35f},
                               {0.78f, -12, 0, -0.04f}, {1.2f, 75, -0.9f, 0.9f},
                               {NewLevelManager::kHammerSeconds, 100, -1.3f, -0.85f}};
// Three strokes against the rock face, each dragged back, then it droops.
constexpr ToolKey kShovel[] = {{0.0f, 0, 0, 0},
                               {0.25f, 0, 0, 0},
                               {0.45f, -12, -0.45f, 0.08f},
                               {0.65f, 6, 0.05f, 0},
                               {0.85f, -12, -0.45f, 0.08f},
                               {1.05f, 6, 0.05f, 0},
                               {1.25f, -12, -0.45f, 0.08f},
                               {1.45f, 6, 0.05f, 0},
                               {NewLevelManager::kShovelSeconds, -30, -0.4f, -0.2f}};

template <size_t N> ToolKey poseAt(const ToolKey (&keys)[N], float t) {
  for (size_t i = 1; i < N; ++i) {
    const ToolKey &a = keys[i - 1], &b = keys[i];
    if (t > b.t) continue;
    float v = (t - a.t) / (b.t - a.t);
    v = v * v * (3.0f - 2.0f * v);
    return {t, a.angle + (b.angle - a.angle) * v, a.x + (b.x - a.x) * v, a.y + (b.y - a.y) * v};
  }
  return keys[N - 1];
}

// The child of a losing prop that draws the tool named (the prop is the obstacle with the tool at
// it), or null.
GameObject* toolSprite(GameObject* prop, std::string_view tool) {
  if (!prop) return nullptr;
  for (SpriteRenderer* s : prop->getComponentsInChildren<SpriteRenderer>(true))
    if (s->sprite.find(tool) != std::string::npos && &s->gameObject() != prop) return &s->gameObject();
  return nullptr;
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
  if (auto* cart = movingObject->getComponent<ObjectMovement>()) cart->Move();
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
  GameObject* shown = prop < Objects.size() ? Objects[prop] : nullptr;
  show(shown);
  if (GameObject* hammer = toolSprite(shown, "hammer"))
    startSequence(ToolFails(Handle<GameObject>(hammer), true));
  else if (GameObject* shovel = toolSprite(shown, "shovel"))
    startSequence(ToolFails(Handle<GameObject>(shovel), false));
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

Sequence NewLevelManager::ToolFails(Handle<GameObject> tool, bool hammer) {
  if (!tool) co_return;
  Transform& t = tool->transform();
  const glm::vec3 restAt = t.localPosition();
  const glm::quat restTurn = t.localRotation();
  // Away from the rock is back towards the cart.
  const float away = movingObject && movingObject->transform().right().x < 0.0f ? -1.0f : 1.0f;
  const float end = hammer ? kHammerSeconds : kShovelSeconds;
  bool struck = false;
  int strokes = 0;
  for (float at = 0.0f; at < end;) {
    co_await nextFrame();
    if (!tool) co_return;
    at += Time::deltaTime();
    const ToolKey k = hammer ? poseAt(kHammer, at) : poseAt(kShovel, at);
    t.setLocalPosition(restAt + glm::vec3{k.x * away, k.y, 0.0f});
    t.setLocalRotation(restTurn * glm::angleAxis(glm::radians(k.angle * away), glm::vec3{0, 0, 1}));
    if (hammer && !struck && at >= kHammer[3].t) {
      struck = true;
      AudioManager::PlayEffect(sfx::toolClank);
    }
    if (!hammer && strokes < 3 && at >= kShovel[3 + 2 * strokes].t) {
      ++strokes;
      AudioManager::PlayEffect(sfx::toolScrape);
    }
  }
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
    // the spider first, and the shocked cart then rolled on with the level never decided. It is
    // the spider's loss either way (not a tool's): one left comes for the character.
    invoke("CallFailed", kShockedRunLimit, [this] {
      LevelOutcome* outcome = LevelOutcome::current();
      if (outcome && outcome->levelDecided()) return;
      cart::spiderCrawlsTo(mainCharacter);
      if (outcome) outcome->LevelFailed(FailCause::spider);
    });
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
