/*
 * Lets cart-level code pose the character, doom the level and handle spiders without holding their
 * components: each call looks them up afresh and does nothing when they are absent. The doomed
 * flag sits on the NewLevelManager instance, so without one dropOnCart has no effect and doomed
 * answers false.
 */
#include "puzzle/CartReactions.h"

#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "puzzle/CharacterController.h"
#include "puzzle/NewLevelManager.h"
#include "puzzle/SpiderController.h"

namespace fp::cart {
namespace {

CharacterController* controllerOf(GameObject* character) {
  return character ? character->getComponent<CharacterController>() : nullptr;
}

SpiderController* firstSpider() {
  Engine* e = Engine::current();
  return e ? e->findFirst<SpiderController>() : nullptr;
}

}  // namespace

void setHappy(GameObject* character) {
  if (auto* c = controllerOf(character)) c->HappyCharacter();
}
void setShock(GameObject* character) {
  if (auto* c = controllerOf(character)) c->SetShockAnimation();
}
void setScared(GameObject* character) {
  if (auto* c = controllerOf(character)) c->SetScaredAnimation();
}

void dropOnCart() {
  NewLevelManager* level = NewLevelManager::_instance;
  if (!level) return;
  level->cartDoomed = true;
  setScared(level->mainCharacter);
}

bool doomed() { return NewLevelManager::_instance && NewLevelManager::_instance->cartDoomed; }

bool spiderLeft() { return firstSpider() != nullptr; }

void spiderCrawlsTo(GameObject* character) {
  if (SpiderController* s = firstSpider()) s->CrawlTo(character);
}

bool hideSpider(GameObject* touched) {
  // Searching the parents lets a touch on a spider's child object count as a touch on the spider.
  SpiderController* s = touched ? touched->getComponentInParent<SpiderController>() : nullptr;
  // A touched spider that is already hidden gives way to the first one found.
  if (!s || !s->gameObject().activeInHierarchy()) s = firstSpider();
  if (!s) return false;
  s->gameObject().setActive(false);
  return true;
}

}  // namespace fp::cart
