#pragma once
#include <glm/glm.hpp>

namespace fp {

// Something drawn above the world that may take presses before it (the UI canvas). Registered
// with Input::addSink; sinks are asked in falling priority, before the world is picked.
// Positions are screen px (the real screen, as fp::Screen, Camera and the canvas measure it),
// y down.
class PointerSink {
 public:
  virtual ~PointerSink() = default;
  // True: the sink takes this press, and the moves and the release until the pointer goes up go
  // to it alone (the world hears nothing of them).
  virtual bool pointerDown(glm::vec2 screenPx) = 0;
  virtual bool pointerMove(glm::vec2 screenPx) = 0;
  virtual bool pointerUp(glm::vec2 screenPx) = 0;
};

}  // namespace fp
