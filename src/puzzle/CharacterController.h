#pragma once
// The character the player must save. Five poses (allClips: 0 idle, 1 scared, 2 panic, 3 freeze,
// 4 happy) stay active at all times; a pose is hidden by turning its sprites transparent and
// shown by making them opaque. Pose 3 is one sprite whose IcedEffect is switched on for the
// freeze. Sounds go through AudioManager::_instance while the sound setting is on.
// It never decides the level: the components that change its pose do.

#include <vector>

#include <glm/glm.hpp>

#include "platform/scene/Component.h"

namespace fp {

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
  void SetShockAnimation();
  void HappyCharacter();

  void onFirstFrame() override;
  // The character breathes while it is not frozen: its poses scale by a few percent, 2.4 s a
  // breath. Frozen (or shocked) it stands still at its scene scale.
  void onFrame() override;

 private:
  void HideAllClips();
  void setBreath(float amount);
  std::vector<glm::vec3> poseScales_;  // the poses' scene scales, taken on the first frame
  bool frozen_ = false;
  float breathTime_ = 0.0f;
  void showPose(size_t pose);
  void showFreeze(bool iced);
  GameObject* pose(size_t i) const { return i < allClips.size() ? allClips[i] : nullptr; }
};

}  // namespace fp
