#include "puzzle/LevelManager.h"

#include "platform/data/ComponentType.h"
#include "platform/scene/GameObject.h"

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
      .field("mainCharacter", &LevelManager::mainCharacter);
}

void LevelManager::onFirstFrame() {
  _instance = this;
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
