#pragma once
// What the UI pass draws, built without a GPU: quads in screen pixels in drawing order (later
// quads cover earlier ones). The renderer's UI layer draws them; tests read them instead of pixels.

#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "platform/scene/Camera.h"
#include "platform/ui/ScreenRect.h"

namespace fp {

class Texture;
class Graphic;

struct UiQuad {
  // Null draws a plain colour.
  const Texture* texture = nullptr;
  ScreenRect rect;
  Color color;
  // Texture coordinates of the rect's top-left (u0, v0) and bottom-right (u1, v1) corners, with
  // v = 0 at the picture's top row.
  glm::vec4 uv{0, 0, 1, 1};
  const Graphic* source = nullptr;
  // About the rect's centre, clockwise on the screen (the objects' turns about z, summed).
  float rotationDegrees = 0;
};

struct UiPass {
  std::vector<UiQuad> quads;
  // Keeps textures made during the pass (text) alive until the pass has been drawn.
  std::vector<std::shared_ptr<const Texture>> keepAlive;
};

}  // namespace fp
