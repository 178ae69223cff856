#pragma once
// The controller of one liquid level: spiders still to kill, the blast and ice flags, the
// object sets a blast swaps, the key this level awards, and the queen spider that walks in
// 1.5 s after the level starts.

#include <vector>

#include "platform/scene/Component.h"

namespace fp {

template <class T> class ComponentType;

class LevelManager : public Component {
 public:
  static LevelManager* _instance;
  bool isBlastLevel = false;
  bool isBlastAndIceLevel = false;
  bool isExhaustAndSpiderLevel = false;
  std::vector<GameObject*> normalObjects;
  std::vector<GameObject*> blastObjects;
  std::vector<GameObject*> spiderBlastObjects;
  bool isKeyLevel = false;
  GameObject* keyAnimPose = nullptr;
  GameObject* queenSpider = nullptr;  // optional
  int target = 0;
  GameObject* mainCharacter = nullptr;  // optional

  static void describe(ComponentType<LevelManager>& t);

  // Shakes the camera and swaps normalObjects for blastObjects while isBlastLevel is set;
  // on a blast-and-ice level it then arms the next blast.
  void Blast();
  // The same swap with spiderBlastObjects; only while isBlastLevel is set.
  void SpiderBlast();

  void onFirstFrame() override;
  void onDestroy() override;

 private:
  void EnableQueenSpider();
};

}  // namespace fp
