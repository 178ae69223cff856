#pragma once
// Draws one camera's view into a target: the mask pass (when masked sprites are in view), the
// sprites and particles in sorting order, then the point lights.

#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/Material.h"

namespace fp {
class Camera;
class Renderer;
class SpriteRenderer;
class SpriteMask;
class Texture;
class Light2D;
class RenderTexture;
}  // namespace fp

namespace fp::detail {

class GlDevice;
class ShaderProgram;
class SpriteBatch;

// A set kept as a vector, so that a frame walks it without copying it; removal swaps the last
// one in, so the order is arbitrary (draws are sorted).
template <class T>
class DrawList {
 public:
  void insert(T* item) {
    if (index_.try_emplace(item, items_.size()).second) items_.push_back(item);
  }
  void erase(T* item) {
    auto it = index_.find(item);
    if (it == index_.end()) return;
    const size_t at = it->second;
    index_.erase(it);
    if (at + 1 != items_.size()) {
      items_[at] = items_.back();
      index_[items_[at]] = at;
    }
    items_.pop_back();
  }
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }
  size_t size() const { return items_.size(); }

 private:
  std::vector<T*> items_;
  std::unordered_map<T*, size_t> index_;
};

// The quad of a picture of `size` world units with its pivot at the object's origin: the corners
// bottom left, bottom right, top left, top right.
void quadCorners(const glm::mat4& m, glm::vec2 size, glm::vec2 pivot, glm::vec2* out);

struct SceneLists {
  DrawList<Renderer> renderers;  // sprites and particle systems
  DrawList<SpriteMask> masks;
  DrawList<Light2D> lights;
};

struct PassStats {
  int sprites = 0;
  long long pixels = 0;  // target pixels the clear and the quads cover (overdraw = pixels / area)
  // Wall time of each pass, taken only when the pass finishes its work (CameraPass::finishPasses).
  double masksMs = 0, spritesMs = 0, lightsMs = 0;
};

class CameraPass {
 public:
  CameraPass(GlDevice& device, SpriteBatch& batch) : device_(device), batch_(batch) {}

  // `clear`: clear the target to the camera's background first.
  // Into the screen, only the device's screen clip is drawn (and counted).
  PassStats draw(Camera& camera, RenderTexture* target, const SceneLists& lists, bool clear, float time);
  // A profile waits for each pass's pixels (glFinish) so that its time is its own.
  bool finishPasses = false;

 private:
  struct Item {
    Renderer* renderer;
    SpriteRenderer* sprite;  // null for a particle system
    const Texture* texture;  // the sprite's, resolved once a frame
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
  bool drawsEverywhere_ = false;  // particles: no box kept
  std::vector<SpriteMask*> masksSeen_;
  bool anyMasked_ = false;
  double pixels_ = 0;  // this draw's coverage so far
  glm::vec4 clip_{0};  // the target pixels drawn (x0, y0, x1, y1), for the coverage
  Material scratch_;  // an effect sprite's material, alive until its draw is flushed
  Material maskMaterial_{"Internal/Mask"};
  ShaderProgram* plain_ = nullptr;  // looked up on first use: the device builds them lazily
  ShaderProgram* masked_ = nullptr;
  ShaderProgram* solid_ = nullptr;  // plain sprites of an opaque white picture
};

}  // namespace fp::detail
