#pragma once
// A spider, the hazard of most levels. Freezing it (called by the flows) plays its "freeze"
// trigger, gives its sprites an iced look (8-bit black and white for a blast spider), cheers the
// level's character up and counts towards LevelManager::target. Child spiders never count.

#include <vector>

#include "platform/scene/Component.h"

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

  // Until it is frozen a spider twitches now and then: its body jerks a few degrees for a
  // quarter of a second every few seconds (an IdleMotion on the body, left out when an Animator,
  // a collider or a body moves it), each spider at its own time.
  void onFirstFrame() override;

 private:
  IdleMotion* twitch_ = nullptr;
};

}  // namespace fp
