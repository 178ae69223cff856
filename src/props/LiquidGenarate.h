#pragma once
// Fills a rectangle (_width x _height world units around instancePose) with _numLiquid copies of
// a liquid-ball template on the first frame; the copies become children of this object, keeping
// their world positions.

#include "platform/scene/Component.h"

namespace fp {

template <class T> class ComponentType;

class LiquidGenarate : public Component {
 public:
  int _numLiquid = 10;
  float _width = 1;
  float _height = 1;
  GameObject* liquidBall = nullptr;    // the ball template (see LiquidBall.h); keep it hidden
  GameObject* instancePose = nullptr;  // centre of the rectangle; this object when empty

  static void describe(ComponentType<LiquidGenarate>& t);

  void onFirstFrame() override;
};

}  // namespace fp
