#pragma once
// A reveal mask: one stretch of liquid on the reveal-mask levels, uncovered by growing its mask
// sprites to (xScale, yScale) over tweenTime seconds. When the main mask's y scale is within 2
// of yScale the stretch is full: it starts the next mask and decides, from the gate, switch or
// valve on the stretch as the player left them, whether the character reacts, the spider
// freezes or the level blasts. A first mask with a scale-down mask also brings in the ice
// background, whose shrink twists into a swirl and ends the level.
//
// CheckMaskScale may be called every frame: an identical running growth is not restarted.

#include "platform/scene/Component.h"

namespace fp {

template <class T> class ComponentType;

class AlphaMaskObject : public Component {
 public:
  enum class SetCharStatus { scare = 0, panic = 1, freeze = 2 };

  bool isFirstObject = false;
  float xScale = 25;
  float yScale = 25;     // also the reference of every "how full" test
  float tweenTime = 1;   // seconds per growth or shrink
  GameObject* maskObject = nullptr;
  GameObject* maskObject2 = nullptr;          // optional
  GameObject* scaleDownMaskObject = nullptr;  // optional
  bool flowDone = false;
  GameObject* previousMakObject = nullptr;
  GameObject* nextMaskObject = nullptr;  // optional
  bool setAnimation = false;
  bool setSpiderAnimation = false;
  bool setBlast = false;
  GameObject* characterAnimations = nullptr;
  GameObject* spiderAnimations = nullptr;
  GameObject* fireParticle = nullptr;         // optional
  GameObject* fireDisableParticle = nullptr;  // optional
  GameObject* liquifyImg = nullptr;           // optional; carries a LiquifyEffect
  bool liquify = false;
  SetCharStatus setCharStatus = SetCharStatus::scare;
  GameObject* bgIce = nullptr;               // optional
  GameObject* bgIceMask = nullptr;           // optional
  GameObject* bgIceScaleDownMask = nullptr;  // optional
  GameObject* circleTwist = nullptr;         // optional; carries a BlackHoleEffect
  GameObject* movingPin = nullptr;           // optional MovePinObject
  GameObject* changeDirectionObj = nullptr;  // optional DirectionChanger
  GameObject* changeDirectionObj2 = nullptr;
  GameObject* valveObject = nullptr;         // optional ValveOpen

  static void describe(ComponentType<AlphaMaskObject>& t);

  void CheckMaskScale();

  void onPhysicsStep() override;

 private:
  void grow(GameObject& o, float x, float y);
  void tweenOnUpdateCallBack();
  void tweenOnUpdateCallBackForTwill();
  void finishStretch();
  void startNext();

  bool poured_ = false;  // the pour sound of a first mask plays once
};

}  // namespace fp
