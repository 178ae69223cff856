#pragma once
// The mouth of a chute: liquid balls of `liquids` whose centres enter the box of `size` world
// units around this object are hidden, as if they ran on down the chute. A tank of balls over a
// pin drains through it while the reveal masks below draw the stream, so the tank empties in
// step with the flow. Runs every physics step while shown; `drained` counts the balls taken.

#include <vector>

#include <glm/glm.hpp>

#include "platform/scene/Component.h"

namespace fp {

template <class T> class ComponentType;

class LiquidDrain : public Component {
 public:
  std::vector<GameObject*> liquids;
  glm::vec2 size{1.0f, 0.5f};  // world units
  int drained = 0;

  static void describe(ComponentType<LiquidDrain>& t);

  void onPhysicsStep() override;
};

}  // namespace fp
