#pragma once
// The pin of the pin-flow levels: pressed, it slides out along its parent's Y axis (to openPos,
// or to pullPos when lock pins lie across it); pressed again it slides home. While it is out,
// the flow segments behind it (objectsToEnable, each an ObjectMaskScript) show once the segment
// before each (its lastObject) is done. A pin still sliding home cannot be pulled until it rests
// at (0, 0, 0).

#include <string>
#include <vector>

#include "platform/scene/Component.h"

namespace fp {

class AudioSource;
class ParticleSystem;
class Rigidbody2D;
template <class T> class ComponentType;

class PullPin : public Component {
 public:
  enum class PinType { openType = 0, pullType = 1 };

  PinType pinType = PinType::openType;
  std::string hitSound;
  fp::AudioSource* AudioSource = nullptr;  // taken from this object on the first frame
  Rigidbody2D* rb2D = nullptr;             // taken from this object on the first frame
  std::vector<GameObject*> objectsToEnable;
  std::vector<GameObject*> lockPinObjects;  // each carries a PullPin
  bool open = false;
  bool close = false;
  bool hit = false;
  float openPos = 0;  // local Y when pulled free
  float pullPos = 0;  // local Y with lock pins, or with canPull
  GameObject* raycastPos = nullptr;
  float laserLength = 2;
  bool canPull = false;
  ParticleSystem* particle = nullptr;

  static void describe(ComponentType<PullPin>& t);

  // Run as delayed calls by name; each shows the segments whose predecessor is done.
  void CheckToOpen();
  void CheckToOpenAfterFlow();
  void Close() { close = true; }

  void onFirstFrame() override;
  void onPress(const PointerEvent&) override;
  void onFrame() override;

 private:
  void showReadySegments();
  bool lockedByShutPin() const;
};

}  // namespace fp
