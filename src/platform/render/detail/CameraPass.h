#pragma once
// Draws one camera's view into a target: the mask pass (when masked sprites are in view), the
// sprites and particles in sorting order, then the point lights.

#include <vector>

#include <glm/glm.hpp>

#include "platform/render/Material.h"

namespace fp {
class Camera;
class Renderer;
class SpriteMask;
class Light2D;
class RenderTexture;
}  // namespace fp

namespace fp::detail {

class GlDevice;
class SpriteBatch;

struct SceneLists {
  std::vector<Renderer*> renderers;  // sprites and particle systems
  std::vector<SpriteMask*> masks;
  std::vector<Light2D*> lights;
};

struct PassStats {
  int sprites = 0;
};

class CameraPass {
 public:
  CameraPass(GlDevice& device, SpriteBatch& batch) : device_(device), batch_(batch) {}

  // `clear`: clear the target to the camera's background first.
  PassStats draw(Camera& camera, RenderTexture* target, const SceneLists& lists, bool clear, float time);

 private:
  struct Item {
    Renderer* renderer;
    unsigned long long key;
    glm::vec2 corners[4];
  };
  void collect(Camera& camera, const SceneLists& lists, glm::vec4 view);
  const RenderTexture* drawMasks(Camera& camera, const SceneLists& lists, glm::ivec2 size, glm::vec4 view);
  void drawItems(Camera& camera, glm::vec4 view);
  void drawLights(Camera& camera, const SceneLists& lists);

  GlDevice& device_;
  SpriteBatch& batch_;
  std::vector<Item> items_;
  bool anyMasked_ = false;
  Material scratch_;  // an effect sprite's material, alive until its draw is flushed
};

}  // namespace fp::detail
