#pragma once
// A frame-rate read-out: every updateInterval seconds the label on the same object shows
// "FPS " and the mean real-time frame rate over the interval, with two decimals.

#include <cstdint>

#include "platform/scene/Component.h"

namespace fp {

template <class T> class ComponentType;
class Text;

class FramesPerSecond : public Component {
 public:
  Text* _textMesh = nullptr;  // taken from the same object on the first frame
  float updateInterval = 0.5f;  // seconds
  float accum = 0.0f;
  std::int32_t frames = 0;
  float timeleft = 0.0f;

  static void describe(ComponentType<FramesPerSecond>& t);

  void onFirstFrame() override;
  void onFrame() override;
};

}  // namespace fp
