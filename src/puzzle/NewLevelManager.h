#pragma once
// The controller of one tool-choice level (a cart level, numbered 1..7 within its series by
// currentLevel): it points the camera at the cart, plays the bubble prompts, carries out the
// tool the player picks (dynamite wins, hammer and shovel lose) and judges the pin-driven
// variants (levels 3, 4 and 7). The level's pins, sensor and falling bodies reach it through
// _instance, published on its first frame.
//
// Scene requirements for the steps that use them: bubbles 0..2 in chatHead, three tool props in
// Objects (0 dynamite target, 1 hammer, 2 shovel), the cart in movingObject. Missing ones are
// skipped.

#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "platform/time/Sequence.h"

namespace fp {

template <class T> class ComponentType;
class Image;

class NewLevelManager : public Component {
 public:
  // How long a losing tool acts, from the press: its failure ends as the loss is reported (1.5 s).
  static constexpr float kHammerSeconds = 1.7f;
  static constexpr float kShovelSeconds = 1.8f;

  int currentLevel = 0;
  GameObject* mainCamera = nullptr;  // set by SetCameras, 1 s after the first frame
  GameObject* targetFollow = nullptr;
  std::vector<GameObject*> chatHead;
  GameObject* level1Options_1 = nullptr;  // optional
  GameObject* blastObj = nullptr;
  GameObject* movingObject = nullptr;
  GameObject* mainCharacter = nullptr;
  GameObject* spiderPouf = nullptr;     // optional
  GameObject* characterPouf = nullptr;  // optional
  std::vector<GameObject*> Objects;
  std::vector<Image*> allOptionImages;
  GameObject* dynamite = nullptr;
  int l3CompleteCount = 0;
  int l7CompleteCount = 0;
  // Run-time: a pin or lever marked dropsOnCart let its body fall on the cart. The level is lost
  // when it lands; until then no lever, counted pin or cart pin sends the cart on.
  bool cartDoomed = false;

  static NewLevelManager* _instance;

  static void describe(ComponentType<NewLevelManager>& t);

  // The cart has stopped.
  void ShowOptions();
  // The option buttons.
  void ExplodeObstacles();
  void UseHammer();
  void UseShovel();
  // Reports of the counted pins of levels 3, 4 and 7.
  void CheckForLevel3();
  void CheckForLevel4();
  void CheckForLevel7();
  void HideAllObjects();

  void onFirstFrame() override;
  void onActivate() override;
  // Once the level is won the cart rolls out of the frame, the camera holding still to watch it go.
  void onFrame() override;
  void onDestroy() override;

 private:
  // Seconds a cart started in shock may roll before the level counts as lost without the sensor.
  static constexpr float kShockedRunLimit = 4.0f;
  void SetCameras();
  void SwitchLevel();
  void BlastStones();
  void CallFailed();
  void UseLosingTool(size_t prop);
  // The losing tool shown acts and fails: a hammer swings and bounces off, a shovel scrapes and
  // gives up; any other prop (icicles coming down, say) shows as the level draws it.
  Sequence ToolFails(Handle<GameObject> tool, bool hammer);
  void StartCart();
  void RollOut();
  bool rolledOut_ = false;
  void CloseOptionImages();
  GameObject* bubble(size_t i) const;
};

}  // namespace fp
