#pragma once
// Lets the player drag its object: along x only, along y only, or freely, keeping the point
// where it was grabbed under the pointer. Needs a collider for the press and a main camera.

#include <glm/glm.hpp>

#include "platform/scene/Component.h"

namespace fp {

template <class T> class ComponentType;

enum class pullType { pullX = 0, pullY = 1, pullXY = 2 };

class dragGameSprite : public Component {
 public:
  glm::vec3 screenPoint{0.0f};  // only z is read: the depth handed to the screen conversion
  glm::vec3 offset{0.0f};       // the grab offset
  pullType _pullType = pullType::pullX;

  static void describe(ComponentType<dragGameSprite>& t);

  void onPress(const PointerEvent& e) override;
  void onDrag(const PointerEvent& e) override;
};

}  // namespace fp
