#pragma once
// Fits the camera on its object to a renderer's bounds on its first frame, so the whole of
// `rink` is visible on any screen shape.

#include "platform/scene/Component.h"

namespace fp {

template <class T> class ComponentType;
class Renderer;

class CameraScript : public Component {
 public:
  Renderer* rink = nullptr;

  static void describe(ComponentType<CameraScript>& t);

  void onFirstFrame() override;
};

}  // namespace fp
