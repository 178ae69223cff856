#pragma once
// A tap switch that turns the flow direction of a liquid channel: the first tap selects left
// (open), then taps alternate with right (close). The arrow's texture scrolls all the time.
// The reveal masks clear isActive once liquid flows through the channel, locking the switch.

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/scene/Component.h"

namespace fp {

template <class T> class ComponentType;

class DirectionChanger : public Component {
 public:
  GameObject* directionArrow = nullptr;  // carries the renderer whose texture scrolls
  bool isActive = false;                 // set on the first frame
  bool changeAnimOnClick = false;
  bool left = false;
  bool right = false;
  bool open = false;   // goes with left
  bool close = false;  // goes with right
  std::vector<GameObject*> openObjects;
  std::vector<GameObject*> closeObjects;
  int materialIndex = 0;
  glm::vec2 uvAnimationRate{1.0f, 0.0f};  // texture units per second
  std::string textureName = "_MainTex";
  glm::vec2 uvOffset{0.0f};

  static void describe(ComponentType<DirectionChanger>& t);

  void onFirstFrame() override;
  void onPress(const PointerEvent&) override;
  void onFrame() override;
};

}  // namespace fp
