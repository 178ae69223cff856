#pragma once
// The pin of the reveal-mask levels, twin of PullPin. Pulled, it slides out along its parent's
// Y axis and releases its reveal masks (objectsToEnable, each an AlphaMaskObject), locking
// their gates and switches; the first frame after the pull it makes the character react once.
// A pin that runs into a shut pin (tag "pin") bounces back home with its particle and sound.
// Unlike PullPin, a pin sliding home opens again at once when pressed.

#include <string>
#include <vector>

#include "platform/scene/Component.h"

namespace fp {

class AudioSource;
class ParticleSystem;
class Rigidbody2D;
template <class T> class ComponentType;

class PullPinObject : public Component {
 public:
  enum class PinType { openType = 0, pullType = 1, moveType = 2 };
  enum class SetCharStatus { scare = 0, panic = 1, freeze = 2 };

  PinType pinType = PinType::openType;
  std::string hitSound;                    // clip played on a bounce
  fp::AudioSource* AudioSource = nullptr;  // taken from this object on the first frame
  Rigidbody2D* rb2D = nullptr;             // taken from this object on the first frame
  std::vector<GameObject*> objectsToEnable;
  bool open = false;
  bool close = false;
  bool hit = false;
  float openPos = 0;
  float pullPos = 0;
  bool setAnimation = false;  // react once when the pin opens
  bool setSpiderAnimation = false;
  GameObject* characterAnimations = nullptr;
  GameObject* spiderAnimations = nullptr;
  SetCharStatus setCharStatus = SetCharStatus::scare;
  std::vector<GameObject*> lockPinObjects;  // each carries a PullPinObject
  bool canPull = false;
  ParticleSystem* particle = nullptr;  // optional
  bool isBlastPin = false;
  bool isIcePin = false;

  static void describe(ComponentType<PullPinObject>& t);

  // For scene wiring: show the masks whose predecessor is done (CheckToOpen also starts them).
  void CheckToOpen();
  void CheckToOpenAfterFlow();

  void onFirstFrame() override;
  void onPress(const PointerEvent&) override;
  void onFrame() override;
  void onContact(const Contact& contact) override;

 private:
  void react();
  void showReadyMasks(bool start);
};

}  // namespace fp
