/*
 * Runs a level's blasts and the delayed entry of its queen spider. Other code reaches it through
 * _instance, set on the first frame and cleared on destruction. Both blasts depend on
 * isBlastLevel, which Blast itself can switch on.
 */
#include "puzzle/LevelManager.h"

#include "platform/data/ComponentType.h"
#include "platform/log/Log.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneUtil.h"
#include "props/CameraShake.h"
#include "core/AudioManager.h"

namespace fp {

LevelManager* LevelManager::_instance = nullptr;

void LevelManager::describe(ComponentType<LevelManager>& t) {
  t.field("isBlastLevel", &LevelManager::isBlastLevel)
      .field("isBlastAndIceLevel", &LevelManager::isBlastAndIceLevel)
      .field("isExhaustAndSpiderLevel", &LevelManager::isExhaustAndSpiderLevel)
      .field("normalObjects", &LevelManager::normalObjects)
      .field("blastObjects", &LevelManager::blastObjects)
      .field("spiderBlastObjects", &LevelManager::spiderBlastObjects)
      .field("isKeyLevel", &LevelManager::isKeyLevel)
      .field("keyAnimPose", &LevelManager::keyAnimPose)
      .field("queenSpider", &LevelManager::queenSpider)
      .field("target", &LevelManager::target)
      .field("mainCharacter", &LevelManager::mainCharacter)
      .method("Blast", &LevelManager::Blast)
      .method("SpiderBlast", &LevelManager::SpiderBlast);
}

namespace {

// Sets the shake going by writing its duration and strength; a scene without a CameraShake just
// skips it.
void shakeCamera(Engine* engine) {
  CameraShake* shake = engine ? engine->findFirst<CameraShake>() : nullptr;
  if (!shake) return;
  shake->shakeDuration = 0.2f;
  shake->shakeAmount = 0.1f;
}

void showAll(const std::vector<GameObject*>& list) {
  for (GameObject* o : list) show(o);
}

}  // namespace

void LevelManager::Blast() {
  if (isBlastLevel) {
    AudioManager::PlayEffect(sfx::blast);
    shakeCamera(engine());
    hideAll(normalObjects);
    // Showing comes after hiding, so an object listed in both sets ends up visible.
    showAll(blastObjects);
    log::debug("blast");
  }
  // Arming follows the test above, so when isBlastLevel starts false the first call only arms and
  // the second one blasts. The flag then stays set, which also enables SpiderBlast.
  if (isBlastAndIceLevel) isBlastLevel = true;
}

void LevelManager::SpiderBlast() {
  if (!isBlastLevel) return;
  AudioManager::PlayEffect(sfx::blast);
  shakeCamera(engine());
  hideAll(normalObjects);
  showAll(spiderBlastObjects);
  log::debug("blast");
}

void LevelManager::onFirstFrame() {
  _instance = this;
  // Hidden here rather than in the scene data, so the queen may be left active there.
  if (queenSpider) queenSpider->setActive(false);
  invoke("EnableQueenSpider", 1.5f, [this] { EnableQueenSpider(); });
}

void LevelManager::onDestroy() {
  if (_instance == this) _instance = nullptr;
}

void LevelManager::EnableQueenSpider() {
  if (queenSpider) queenSpider->setActive(true);
}

}  // namespace fp
