#pragma once
// A picture on the GPU (or, without a GL renderer, only its size, so that sizes and bounds work
// in logic tests). Textures are loaded from PNG and SVG files by the image backend.
//
// Relative paths are looked up under the assets folder (Assets::root(): "sprites/pin.svg"), then
// as given.

#include <memory>
#include <string>

#include <glm/glm.hpp>

namespace fp {

class Texture {
 public:
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;
  ~Texture();

  // A cached texture: the same path gives the same texture until the renderer goes away. A
  // missing or broken file logs a warning and gives a 1x1 magenta texture (never null).
  static std::shared_ptr<Texture> load(const std::string& path);
  // An uncached texture from tightly packed RGBA pixels (straight alpha), rows from the top, e.g.
  // rendered text. A texture made before a GL renderer starts keeps only its size and draws white.
  static std::unique_ptr<Texture> fromPixels(int width, int height, const void* rgba);

  int width() const { return width_; }
  int height() const { return height_; }
  glm::vec2 size() const { return {static_cast<float>(width_), static_cast<float>(height_)}; }
  const std::string& path() const { return path_; }
  // The GL name; 0 without a GL renderer.
  unsigned glName() const { return name_; }
  // False for a texture whose GL copy belongs to a renderer that has gone, or that was made
  // before the running renderer started: load it again.
  bool upToDate() const;
  // Drops every cached texture (the renderer calls it before its GL context goes).
  static void clearCache();

  // With the texture bound: sets its wrap mode when it differs (repeat, else clamp to edge).
  void setWrap(bool repeat) const;

 private:
  friend class RenderTexture;
  Texture() = default;
  // Pixels are premultiplied and bottom row first; `mipmaps` for pictures drawn smaller.
  void upload(int width, int height, const void* rgba, bool mipmaps);

  int width_ = 0;
  int height_ = 0;
  unsigned name_ = 0;
  unsigned device_ = 0;  // which GL context made it; a stale name is never deleted
  std::string path_;
  mutable bool repeat_ = false;
};

// The texture a sprite-drawing component shows: the one set by code if any, else the picture
// named by its sprite path, loaded on first use and again when the path changes or its GL copy
// is out of date (a texture loaded without, or before, the running renderer).
class SpriteTexture {
 public:
  const Texture* resolve(const std::shared_ptr<const Texture>& set, const std::string& sprite) const;

 private:
  mutable std::shared_ptr<const Texture> loaded_;
};

}  // namespace fp
