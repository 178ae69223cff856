#pragma once
// A background transition: the masked background shrinks away, then a twisting circle takes
// its place and shrinks while its twist (the LiquifyEffect strength on circleTwist) grows to 1.6.

#include "platform/scene/Component.h"

namespace fp {

template <class T> class ComponentType;

class TestScript : public Component {
 public:
  GameObject* bg = nullptr;
  GameObject* bgMask = nullptr;
  GameObject* circleTwist = nullptr;

  static void describe(ComponentType<TestScript>& t);

  void onFirstFrame() override;
  void onPhysicsStep() override;
};

}  // namespace fp
