/*
 * A spider here has two courses. CrawlTo looks for a path to the character and runs Crawl as a
 * sequence over many frames, ending with the character frozen. SetFreezeAnimation stops the spider
 * itself, cheers the character, and counts down the level's target until the win is reported. The
 * flags crawled_ and frozen_ keep a crawl from starting twice or after a freeze, and both courses
 * silence the idle twitch first.
 */
#include "puzzle/SpiderController.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "core/LevelOutcome.h"
#include "platform/data/ComponentType.h"
#include "platform/log/Log.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Collider3D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Animator.h"
#include "platform/render/EightBitEffect.h"
#include "platform/render/IcedEffect.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"
#include "props/IdleMotion.h"
#include "core/AudioManager.h"
#include "puzzle/CharacterController.h"
#include "puzzle/CrawlPath.h"
#include "puzzle/LevelManager.h"

namespace fp {
namespace {

void reportWin() {
  if (LevelOutcome* outcome = LevelOutcome::current()) outcome->LevelComplete();
}

}  // namespace

void SpiderController::describe(ComponentType<SpiderController>& t) {
  t.field("isBlastSpider", &SpiderController::isBlastSpider)
      .field("allClips", &SpiderController::allClips)
      .field("isChildSpider", &SpiderController::isChildSpider)
      .field("isKilled", &SpiderController::isKilled)
      .field("hingJoints2", &SpiderController::hingJoints2)
      .method("SetFreezeAnimation", &SpiderController::SetFreezeAnimation);
}

namespace {
constexpr float kTwitchEvery = 3.1f;  // seconds between twitches
constexpr float kTwitchDegrees = 7.0f;
}  // namespace

void SpiderController::onFirstFrame() {
  GameObject* body = allClips.empty() ? nullptr : allClips[0];
  // The twitch is added just to a body that nothing else moves: an animator, another idle motion
  // or physics would compete for its transform, and a turning collider could change contacts.
  if (!body || body->getComponent<Animator>() || body->getComponent<IdleMotion>() ||
      body->getComponent<Collider2D>() || body->getComponent<Collider3D>() || body->getComponent<Rigidbody2D>())
    return;
  // The phase below comes from world x: at x = 4, 4 * 0.37 = 1.48, which leaves 0.48.
  twitch_ = &body->addComponent<IdleMotion>();
  twitch_->kind = IdleMotion::Kind::twitch;
  twitch_->amount = kTwitchDegrees;
  twitch_->period = kTwitchEvery;
  // Spiders apart in the level twitch apart in time; no random draw, so no run changes.
  twitch_->phase = std::fmod(std::abs(transform().position().x) * 0.37f, 1.0f);
}

void SpiderController::CrawlTo(GameObject* character) {
  if (!character || crawled_ || frozen_) return;
  if (const LevelOutcome* outcome = LevelOutcome::current(); outcome && outcome->levelWon()) return;
  // Set before the search, so a search that finds no way is not repeated by a later call.
  crawled_ = true;
  const glm::vec2 from(transform().position()), target(character->transform().position());
  std::vector<glm::vec2> path =
      CrawlPath::find(from, target, kReach, [&](glm::vec2 p) { return blocksCrawl(p, *character); });
  if (path.empty()) {
    log::info("SpiderController '{}': no way to '{}' over the surfaces: it stays where it is", gameObject().path(),
              character->path());
    // The character freezes even though the spider stays put, so the scene does not wait for an
    // arrival.
    if (auto* cc = character->getComponent<CharacterController>()) cc->SetFreezeAnimation();
    return;
  }
  // Paired with DecisiveMoment at the end of Crawl; the returns above come before it and so leave
  // nothing held.
  LevelOutcome::HoldDecisiveMoment();
  // The character is passed as a handle because it may be gone before the crawl ends.
  startSequence(Crawl(Handle<GameObject>(character), std::move(path)));
}

bool SpiderController::blocksCrawl(glm::vec2 p, const GameObject& character) const {
  // What carries the character (a cart) is where the spider goes, not in its way.
  const Rigidbody2D* carrier = character.getComponentInParent<Rigidbody2D>();
  // Walks up the parents starting at the object itself, so the root counts as within itself.
  auto within = [](const GameObject* o, const GameObject& root) {
    for (; o; o = o->parent())
      if (o == &root) return true;
    return false;
  };
  for (Collider2D* c : Physics2D::overlapPoint(p)) {
    // Triggers have no solid surface, so they do not stop the spider.
    if (c->isTrigger) continue;
    const Rigidbody2D* body = c->attachedRigidbody();
    // Liquid balls, stones and boulders move: the spider goes over them as it finds them.
    if (body && (body->bodyType == BodyType2D::Dynamic || body == carrier)) continue;
    if (within(&c->gameObject(), gameObject()) || within(&c->gameObject(), character)) continue;
    // What is left is solid and fixed: a collider with no body or with one that is not dynamic,
    // belonging to neither spider, character nor carrier.
    return true;
  }
  return false;
}

// Both parameters are taken by value, since the sequence keeps running after CrawlTo has returned
// and its locals are gone.
Sequence SpiderController::Crawl(Handle<GameObject> character, std::vector<glm::vec2> path) {
  crawling_ = true;
  if (twitch_) {
    twitch_->rest();
    // Must be off before the loop, or the twitch and the rocking would both write the body's
    // rotation.
    twitch_->setEnabled(false);
  }
  GameObject* body = allClips.empty() ? nullptr : allClips[0];
  const glm::quat bodyRest = body ? body->transform().localRotation() : glm::quat{};
  const float z = transform().position().z;
  const float length = CrawlPath::length(path);
  // The clamp bends the speed: a very long path is covered faster than kCrawlSpeed and a very
  // short one more slowly.
  const float duration = std::clamp(length / kCrawlSpeed, kCrawlMinSeconds, kCrawlMaxSeconds);
  for (float t = 0.0f; t < duration;) {
    co_await nextFrame();
    t += Time::deltaTime();
    // The last frame usually overshoots the duration; capping at 1 puts the spider exactly on the
    // end of the path.
    const float v = std::min(1.0f, t / duration);
    // Eases in and out: at v = 0.25 the spider has covered about 0.16 of the length, at 0.5 half,
    // at 1 all of it. The z from the start is kept, so its depth does not change.
    transform().setPosition(glm::vec3(CrawlPath::at(path, length * v * v * (3.0f - 2.0f * v)), z));
    // Its legs scuttle: the body rocks a few degrees, fast.
    if (body) {
      // Swings 9 degrees to either side, about seven times a second (45 / 2π).
      const float rock = glm::radians(9.0f * std::sin(t * 45.0f));
      body->transform().setLocalRotation(bodyRest * glm::angleAxis(rock, glm::vec3{0, 0, 1}));
    }
  }
  // The sine can stop at any angle, so the saved rotation is put back.
  if (body) body->transform().setLocalRotation(bodyRest);
  crawling_ = false;
  GameObject* reached = character.get();
  // A character that vanished on the way is skipped, but the decisive moment below is still
  // reported.
  if (auto* cc = reached ? reached->getComponent<CharacterController>() : nullptr) cc->SetFreezeAnimation();
  LevelOutcome::DecisiveMoment();
}

void SpiderController::SetFreezeAnimation() {
  // Makes later CrawlTo calls return at once.
  frozen_ = true;
  if (twitch_) {
    twitch_->rest();
    twitch_->setEnabled(false);
  }
  LevelManager* level = LevelManager::_instance;
  if (level && level->mainCharacter)
    if (auto* cc = level->mainCharacter->getComponent<CharacterController>()) cc->HappyCharacter();
  if (level && level->isBlastAndIceLevel) level->isBlastLevel = true;

  // A blast spider is caught by the blast, which has its own sound.
  if (!isBlastSpider) AudioManager::PlayEffect(sfx::freeze);
  GameObject* body = allClips.empty() ? nullptr : allClips[0];
  if (body) {
    if (auto* anim = body->getComponent<Animator>()) anim->SetTrigger("freeze");
    _sprite = body->getComponentsInChildren<SpriteRenderer>(false);
    for (SpriteRenderer* s : _sprite) {
      if (isBlastSpider)
        s->gameObject().addComponent<EightBitEffect>();
      else
        s->gameObject().addComponent<IcedEffect>();
    }
  }

  // A child spider gets the look and the sound but does not count towards the target.
  if (isChildSpider) return;
  if (!level) {
    log::warn("SpiderController '{}': no LevelManager running, the freeze counts for nothing", gameObject().path());
    return;
  }
  // With nothing left to count, the win is reported without taking the target below zero.
  if (level->target <= 0 || isKilled) {
    reportWin();
    return;
  }
  isKilled = true;
  // With a target of 2, the first spider leaves 1 and the second leaves 0, which reports the win.
  level->target -= 1;
  log::debug("LevelManager._instance.target{}", level->target);
  if (level->target <= 0) reportWin();
}

}  // namespace fp
