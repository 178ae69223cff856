#pragma once
// A rectangle in screen pixels, y down, origin at the top left of the window or frame.

#include <glm/glm.hpp>

namespace fp {

struct ScreenRect {
  float x = 0, y = 0, w = 0, h = 0;
  bool contains(glm::vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
  glm::vec2 center() const { return {x + w * 0.5f, y + h * 0.5f}; }
  bool operator==(const ScreenRect&) const = default;
};

}  // namespace fp
