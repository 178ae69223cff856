#pragma once
// A flickering light: the light on the same object follows intensityCurve (looped) at `speed`,
// times curveMultiplier, fading in over the first 2 s.

#include "platform/render/AnimationCurve.h"
#include "platform/scene/Component.h"

namespace fp {

template <class T> class ComponentType;
class Light2D;

class SimpleLightFlicker : public Component {
 public:
  AnimationCurve intensityCurve;
  float speed = 1.0f;
  float curveMultiplier = 1.0f;
  Light2D* ulight = nullptr;  // taken from the same object on the first frame
  float fadeIn = 0.0f;

  static void describe(ComponentType<SimpleLightFlicker>& t);

  void onFirstFrame() override;
  void onFrame() override;
};

}  // namespace fp
