#pragma once
// A target to draw into: a colour texture (RGBA8) with an optional depth buffer, or the screen.
// Temporary targets come from a pool: take one per frame with GetTemporary and give it back with
// ReleaseTemporary in the same frame; targets not used for a few frames are freed.
//
// Without a GL renderer, targets still exist (size only) and drawing into them does nothing.

#include <array>
#include <cstdint>
#include <memory>

#include "platform/render/Texture.h"

namespace fp {

class RenderTexture {
 public:
  RenderTexture(int width, int height, int depthBits = 0);
  ~RenderTexture();
  RenderTexture(const RenderTexture&) = delete;
  RenderTexture& operator=(const RenderTexture&) = delete;

  // From the pool; the caller must ReleaseTemporary it, at the latest at the end of the frame.
  static RenderTexture* GetTemporary(int width, int height, int depthBits = 0);
  static void ReleaseTemporary(RenderTexture* texture);
  // Targets taken from the pool and not yet released (tests check for leaks with it).
  static int temporaryInUse();
  // Targets the pool holds, in use or free.
  static int pooledCount();

  // The window's (or offscreen frame's) back buffer, as a target.
  static RenderTexture& screen();

  int width() const;
  int height() const;
  bool isScreen() const { return screen_; }
  // Its colour texture, for a material; null for the screen.
  const Texture* texture() const { return color_.get(); }
  // Counts draws and clears into it; a camera-image hook that left its destination untouched
  // is seen through this.
  unsigned writeCount() const { return writes_; }
  void markWritten() { ++writes_; }
  // The part drawn on since it was last cleared to transparent black, in uv (x0, y0, x1, y1;
  // empty when x1 <= x0), so that a pass reading it can leave out what nothing was drawn on.
  // Conservative: it may be larger than what was drawn, never smaller.
  glm::vec4 drawnRect() const { return drawn_; }
  // The same at a finer grain: kCells x kCells cells over the target, one bit a cell (bit x of
  // row y, rows from the bottom), set where something may have been drawn.
  static constexpr int kCells = 64;
  const std::array<std::uint64_t, kCells>& drawnCells() const { return cells_; }
  void markDrawn(glm::vec4 uvRect);
  void markCleared(bool transparent);

  unsigned glFramebuffer() const { return fbo_; }

 private:
  struct ScreenTag {};
  explicit RenderTexture(ScreenTag);
  friend class RenderTexturePool;
  friend class RenderSystem;

  std::unique_ptr<Texture> color_;
  int width_ = 0;
  int height_ = 0;
  int depthBits_ = 0;
  unsigned fbo_ = 0;
  unsigned depth_ = 0;
  unsigned device_ = 0;
  unsigned writes_ = 0;
  glm::vec4 drawn_{0, 0, 1, 1};  // unknown content until cleared
  std::array<std::uint64_t, kCells> cells_ = filledCells();
  static std::array<std::uint64_t, kCells> filledCells();
  bool screen_ = false;
};

}  // namespace fp
