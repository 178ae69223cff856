#pragma once
// The character the player must save. Five poses (allClips: 0 idle, 1 scared, 2 panic, 3 freeze,
// 4 happy) stay active at all times; a pose is hidden by turning its sprites transparent and
// shown by making them opaque. Pose 3 is one sprite whose IcedEffect is switched on for the
// freeze; without the iced look it shows the burnt face (a blast, lava) or the shocked one. Every
// pose wears the chosen skin (core/Skins.h) from the first frame. Sounds go through
// AudioManager::_instance while the sound setting is on.
// It never decides the level: the components that change its pose do.

#include <vector>


#include "platform/scene/Component.h"

namespace fp {

class IdleMotion;
class SpriteRenderer;
template <class T> class ComponentType;

class CharacterController : public Component {
 public:
  bool isBlastCharacter = false;  // the freeze pose shows without the iced look
  GameObject* characterHappy = nullptr;
  GameObject* idleFire = nullptr;   // optional
  GameObject* scareFire = nullptr;  // optional
  GameObject* panicFire = nullptr;  // optional
  std::vector<GameObject*> allClips;
  // Filled at run time from the pose objects.
  std::vector<SpriteRenderer*> _spritesIdle;
  std::vector<SpriteRenderer*> spritesScared;
  std::vector<SpriteRenderer*> spritesPanic;
  std::vector<SpriteRenderer*> spritesFreeze;
  std::vector<SpriteRenderer*> spritesHappy;

  static void describe(ComponentType<CharacterController>& t);

  void SetIdleAnimation();
  void SetScaredAnimation();
  void SetPanicAnimation();
  void SetFreezeAnimation();
  // A shock (a cart run into a spider): the jolted face, no ice; the ice comes with the spider.
  void SetShockAnimation();
  // Reached by lava: the freeze pose without its ice (the burnt face), with a sizzle.
  void SetBurntAnimation();
  void HappyCharacter();

  void onFirstFrame() override;

 private:
  void HideAllClips();
  // The character breathes while it is not frozen: each pose scales by 2 %, 2.4 s a breath
  // (an IdleMotion on each pose object). Frozen (or shocked) it stands still.
  void breathe(bool on);
  std::vector<IdleMotion*> breaths_;
  void showPose(size_t pose);
  enum class Look { frozen, burnt, shocked };
  void showFreeze(Look look);
  GameObject* pose(size_t i) const { return i < allClips.size() ? allClips[i] : nullptr; }
};

}  // namespace fp
