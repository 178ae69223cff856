#pragma once
// The screen-space layer drawn over every camera: quads in design pixels (1080x1920, y down),
// stretched to the real screen, drawn in the order they were added.

#include <algorithm>
#include <cstddef>
#include <vector>

#include <glm/glm.hpp>

#include "platform/scene/Camera.h"

namespace fp {

class Texture;

class UiDrawList {
 public:
  struct Quad {
    const Texture* texture;  // null draws a flat colour
    glm::vec4 rect;          // x, y, w, h in design pixels, y down
    Color tint;
    glm::vec4 uv;            // u0, v0, u1, v1 with v down (0 = the top of the picture)
    float rotationDegrees;   // about the rect's centre, clockwise on screen
  };

  // The texture must live until the frame has been drawn.
  void drawScreenQuad(const Texture* texture, glm::vec4 rectPx, Color tint = {},
                      glm::vec4 uv = {0, 0, 1, 1}, float rotationDegrees = 0);

  const std::vector<Quad>& quads() const { return quads_; }
  void clear() { quads_.clear(); }
  // Moves `other`'s quads in before the quad at `at` (they draw first); `other` ends empty.
  void spliceIn(size_t at, UiDrawList& other) {
    quads_.insert(quads_.begin() + static_cast<std::ptrdiff_t>(std::min(at, quads_.size())), other.quads_.begin(),
                  other.quads_.end());
    other.clear();
  }

 private:
  std::vector<Quad> quads_;
};

}  // namespace fp
