#pragma once
// A picture on the GPU (or, without a GL renderer, only its size, so that sizes and bounds work
// in logic tests). Textures are loaded from PNG and SVG files by the image backend.
//
// Relative paths are looked up under the assets folder (Assets::root(): "sprites/pin.svg"), then
// as given.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include <glm/glm.hpp>

namespace fp {

namespace detail {
struct DecodedPicture;
}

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
  // Differs between any two textures uploaded in a run (an address may be reused; this never is).
  std::uint64_t serial() const { return serial_; }
  // Changes whenever its pixels may have: a render target's colour counts the target's draws.
  std::uint64_t contentVersion() const { return writes_ ? (serial_ << 32) ^ *writes_ : serial_; }
  // Every pixel fully opaque (a picture uploaded so; never a render target's colour).
  bool opaque() const { return opaqueRows_.x == 0 && opaqueRows_.y == height_ && height_ > 0; }
  // Every pixel opaque white (a filled rectangle's picture): drawn, it gives its tint alone.
  bool solidWhite() const { return solidWhite_; }
  // The widest band of whole rows without a see-through pixel, as v from the top (v0, v1);
  // empty (0, 0) when there is none.
  glm::vec2 opaqueBand() const;
  // A large rectangle of the picture without a see-through pixel (the body of a panel with round
  // corners), as uv with v from the top (u0, v0, u1, v1); empty (u1 <= u0) when there is none.
  glm::vec4 opaqueRect() const;
  // A large rectangle of the picture in one colour (the plain body of a panel), as uv like
  // opaqueRect; empty when there is none. Drawn moved a little, its inside paints the same pixels.
  glm::vec4 flatRect() const;
  // The rectangle around every texel that is not wholly see-through, as uv like opaqueRect:
  // outside it the picture draws nothing. Empty for a picture see-through everywhere; all of it
  // when its pixels are not known (a render target's colour).
  glm::vec4 contentRect() const;
  // The GL name; 0 without a GL renderer.
  unsigned glName() const { return name_; }
  // False for a texture whose GL copy belongs to a renderer that has gone, or that was made
  // before the running renderer started: load it again.
  bool upToDate() const;
  // Drops every cached texture (the renderer calls it before its GL context goes).
  static void clearCache();
  // Makes the driver compile, now, what a software rasteriser compiles on first use for tens of
  // milliseconds: the mipmap pass for each kind of picture and, when the frame is copied from a
  // canvas to the window, that copy. The renderer calls it before its first frame.
  static void warmUpDriver(bool canvasCopy);
  // Starts reading a picture on a thread of its own, so that load() finds it decoded; nothing
  // without a GL renderer or when it is cached already.
  static void prefetch(const std::string& path);
  // Makes textures of the prefetched pictures read so far, for about `budgetMs` (at least one
  // when any is ready): the renderer calls it once a frame. Returns how many it made.
  static int uploadPrefetched(double budgetMs);
  // Pictures queued for the reader threads, being read now, or read and not yet made into
  // textures.
  static int picturesBeingRead();
  static bool beingRead(const std::string& path);
  // While on, load() of a picture still being read waits for nothing: it returns a see-through
  // stand-in (cached nowhere) and notes it, so that a frame can be held until its pictures are
  // ready (RenderOptions::holdForPictures). Turning it on clears the note.
  static void setDeferReads(bool on);
  static bool readsDeferred();
  // Pictures read from files so far in this run, and the wall time it took (hitch reports).
  struct FileLoads {
    long long count = 0;
    double ms = 0;
  };
  static FileLoads fileLoads();
  // Bytes of every live GL texture (pictures, text, render targets' colour) of the running
  // renderer, as uploaded: RGBA8, mipmap chains included.
  static std::size_t gpuMemory();

  // With the texture bound: sets its wrap mode when it differs (repeat, else clamp to edge).
  void setWrap(bool repeat) const;

 private:
  friend class RenderTexture;
  Texture() = default;
  static void stopPrefetching();
  static std::shared_ptr<Texture> fromDecoded(const std::string& path, detail::DecodedPicture&& picture);
  // Pixels are premultiplied and bottom row first; `mipmaps` for pictures drawn smaller.
  void upload(int width, int height, const void* rgba, bool mipmaps);
  glm::vec4 uvOf(const glm::ivec4& texels) const;

  int width_ = 0;
  int height_ = 0;
  unsigned name_ = 0;
  unsigned device_ = 0;  // which GL context made it; a stale name is never deleted
  std::size_t bytes_ = 0;  // counted in gpuMemory() while the name lives
  std::string path_;
  mutable bool repeat_ = false;
  std::uint64_t serial_ = 0;
  const unsigned* writes_ = nullptr;  // the owning render target's draw count
  glm::ivec2 opaqueRows_{0, 0};  // [first, last) of the uploaded rows (bottom first)
  bool solidWhite_ = false;
  glm::ivec4 opaqueRect_{0, 0, 0, 0};  // pixels x0, y0, x1, y1 (ends excluded, rows bottom first)
  glm::ivec4 flatRect_{0, 0, 0, 0};    // the same
  glm::ivec4 contentRect_{0, 0, 0, 0};  // the same
  bool contentKnown_ = false;
};

// The texture a sprite-drawing component shows: the one set by code if any, else the picture
// named by its sprite path, loaded on first use and again when the path changes or its GL copy
// is out of date (a texture loaded without, or before, the running renderer).
class SpriteTexture {
 public:
  const Texture* resolve(const std::shared_ptr<const Texture>& set, const std::string& sprite) const;
  // Resolving now would wait for a picture the reader threads have not finished.
  bool waiting(const std::shared_ptr<const Texture>& set, const std::string& sprite) const;

 private:
  mutable std::shared_ptr<const Texture> loaded_;
};

}  // namespace fp
