#pragma once
// A spider, the hazard of most levels. Freezing it (called by the flows) plays its "freeze"
// trigger, gives its sprites an iced look (8-bit black and white for a blast spider), cheers the
// level's character up and counts towards LevelManager::target. Child spiders never count.

#include <vector>

#include <glm/glm.hpp>

#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "platform/time/Sequence.h"

namespace fp {

class IdleMotion;
class SpriteRenderer;
template <class T> class ComponentType;

class SpiderController : public Component {
 public:
  bool isBlastSpider = false;
  std::vector<GameObject*> allClips;  // entry 0: the animated body (Animator with "freeze")
  bool isChildSpider = false;
  bool isKilled = false;  // counted towards the level's target
  std::vector<SpriteRenderer*> _sprite;  // entry 0's sprites, collected by the freeze
  std::vector<SpriteRenderer*> hingJoints2;

  static void describe(ComponentType<SpiderController>& t);

  // Each call adds the look again and may win the level (see LevelManager::target).
  void SetFreezeAnimation();

  // The spider won: it crawls to the character (kCrawlSpeed, within kCrawlMinSeconds to
  // kCrawlMaxSeconds of game time, so that it arrives well before the failed page) and, on
  // reaching it, freezes it; that freeze is the level's decisive moment, so the slow-motion beat
  // is held for it. It crawls over the level's surfaces and round its walls (CrawlPath); where
  // there is no way it stays where it is and the character freezes at once. Call it before
  // reporting the loss. Once a spider; nothing for a frozen spider, a won level or a null
  // character.
  void CrawlTo(GameObject* character);
  bool crawling() const { return crawling_; }
  bool frozen() const { return frozen_; }
  static constexpr float kCrawlSpeed = 6.0f;  // units per second
  static constexpr float kCrawlMinSeconds = 0.3f;
  static constexpr float kCrawlMaxSeconds = 0.7f;
  static constexpr float kReach = 0.6f;  // how far from the character's centre it stops

  // Until it is frozen a spider twitches now and then: its body jerks a few degrees for a
  // quarter of a second every few seconds (an IdleMotion on the body, left out when an Animator,
  // a collider or a body moves it), each spider at its own time.
  void onFirstFrame() override;

 private:
  IdleMotion* twitch_ = nullptr;
  bool frozen_ = false;
  bool crawled_ = false;
  bool crawling_ = false;
  // Whether a solid piece of the level (a wall, a pin, a ledge) stands at the point, in the way
  // of a crawl to `character`.
  bool blocksCrawl(glm::vec2 p, const GameObject& character) const;
  Sequence Crawl(Handle<GameObject> character, std::vector<glm::vec2> path);
};

}  // namespace fp
