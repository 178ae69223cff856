#pragma once
// A mask picture: sprites whose maskInteraction is VisibleInsideMask show only where some mask
// seen by the same camera covers them (VisibleOutsideMask: only where none does). Coverage is
// the mask texture's alpha, eased from alphaCutoff - softness to alphaCutoff + softness, so a
// growing mask uncovers its picture with a soft edge. The mask itself is never drawn.

#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "platform/render/Renderer.h"
#include "platform/render/Texture.h"

namespace fp {

template <class T> class ComponentType;

class Texture;

class SpriteMask : public Renderer {
 public:
  static void describe(ComponentType<SpriteMask>& t);

  std::string sprite;
  std::shared_ptr<const Texture> texture;  // wins over `sprite` when set
  glm::vec2 pivot{0.5f, 0.5f};
  float pixelsPerUnit = 100.0f;
  float alphaCutoff = 0.2f;
  float softness = 0.15f;  // half-width of the soft edge, in alpha

  const Texture* resolvedTexture() const;
  // Its picture is still being read in the background.
  bool pictureBeingRead() const { return loaded_.waiting(texture, sprite); }
  glm::vec2 localSize() const;
  Bounds bounds() const override;

 private:
  SpriteTexture loaded_;
};

}  // namespace fp
