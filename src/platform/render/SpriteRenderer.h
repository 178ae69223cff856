#pragma once
// A picture in the world. Its size in world units is the texture's size in pixels divided by
// pixelsPerUnit, times the object's scale; the pivot is the point of the picture (0..1, from the
// bottom left) that sits at the object's position.
//
// The picture is `sprite`, a file path ("sprites/pin.svg", loaded and cached on first use), or
// `texture` when set (which wins; e.g. a render texture's colour texture).

#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "platform/render/Renderer.h"
#include "platform/render/Texture.h"

namespace fp {

template <class T> class ComponentType;

class Texture;
class SpriteEffect;

enum class SpriteMaskInteraction { None, VisibleInsideMask, VisibleOutsideMask };
enum class SpriteDrawMode { Simple };

class SpriteRenderer : public Renderer {
 public:
  static void describe(ComponentType<SpriteRenderer>& t);

  std::string sprite;
  std::shared_ptr<const Texture> texture;
  Color color{1, 1, 1, 1};
  bool flipX = false;
  bool flipY = false;
  glm::vec2 pivot{0.5f, 0.5f};
  float pixelsPerUnit = 100.0f;
  SpriteDrawMode drawMode = SpriteDrawMode::Simple;
  SpriteMaskInteraction maskInteraction = SpriteMaskInteraction::None;
  // The part of the texture drawn (u0, v0, u1, v1; v up), for sprite sheets.
  glm::vec4 uvRect{0, 0, 1, 1};

  // The texture it draws: `texture`, else `sprite` loaded through the cache; null when neither.
  const Texture* resolvedTexture() const;
  // Its picture is still being read in the background.
  bool pictureBeingRead() const { return loaded_.waiting(texture, sprite); }
  // Width and height in world units before the object's scale.
  glm::vec2 localSize() const;
  // The same for a texture already resolved.
  glm::vec2 localSize(const Texture& texture) const;
  Bounds bounds() const override;

  // The active effect drawing this sprite (the last one attached), or null.
  SpriteEffect* effect() const;

  void onActivate() override;

 private:
  friend class SpriteEffect;
  void attach(SpriteEffect* e);
  void detach(SpriteEffect* e);

  SpriteTexture loaded_;
  std::vector<Handle<SpriteEffect>> effects_;
};

}  // namespace fp
