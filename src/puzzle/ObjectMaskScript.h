#pragma once
// A flow segment of the pin-flow levels: one stretch of liquid drawn as an animation whose end
// event calls CheckObjectsToEnable. Then the segment is done, shows the following segments whose
// pins are pulled, and makes the character or the spider react.

#include <vector>

#include "platform/scene/Component.h"

namespace fp {

template <class T> class ComponentType;

class ObjectMaskScript : public Component {
 public:
  enum class SetCharStatus { scare = 0, panic = 1, freeze = 2 };

  std::vector<GameObject*> objectsToEnable;  // following segments
  GameObject* currentPin = nullptr;          // its PullPin holds this segment back
  GameObject* lastObject = nullptr;          // must be done before this one shows
  bool flowDone = false;
  bool setAnimation = false;
  bool setSpiderAnimation = false;
  GameObject* characterAnimations = nullptr;
  GameObject* spiderAnimations = nullptr;
  SetCharStatus setCharStatus = SetCharStatus::scare;

  static void describe(ComponentType<ObjectMaskScript>& t);

  // Bound to the end of the segment's flow animation.
  void CheckObjectsToEnable();
};

}  // namespace fp
