/*
 * Creates and frees the GL framebuffer behind a drawing target and records which part of it may
 * hold something. The record has two forms, a uv rectangle and a grid of 64 x 64 bits: markCleared
 * resets both, markDrawn widens both. Temporary targets come from one shared pool and go back to
 * it.
 */
#include "platform/render/RenderTexture.h"

#include <algorithm>
#include <vector>

#include "platform/log/Log.h"
#include "platform/render/detail/Gl.h"
#include "platform/render/detail/GlDevice.h"
#include "platform/render/detail/RenderTexturePool.h"
#include "platform/scene/Camera.h"

namespace fp {

RenderTexture::RenderTexture(int width, int height, int depthBits)
    : width_(std::max(width, 1)), height_(std::max(height, 1)), depthBits_(depthBits) {
  color_.reset(new Texture());
  color_->upload(width_, height_, nullptr, false);
  // The texture holds the address of this object's counter, so it must not be used after the
  // target is gone.
  color_->writes_ = &writes_;
  if (!detail::GlDevice::current()) return;
  device_ = detail::GlDevice::generation();
  glGenFramebuffers(1, &fbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_->glName(), 0);
  if (depthBits > 0) {
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    // Above 16 bits depth is packed with a stencil, and the attachment point has to match: 24
    // gives both, 16 depth alone.
    glRenderbufferStorage(GL_RENDERBUFFER, depthBits > 16 ? GL_DEPTH24_STENCIL8 : GL_DEPTH_COMPONENT16,
                          width_, height_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, depthBits > 16 ? GL_DEPTH_STENCIL_ATTACHMENT : GL_DEPTH_ATTACHMENT,
                              GL_RENDERBUFFER, depth_);
  }
  const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
  if (status != GL_FRAMEBUFFER_COMPLETE)
    log::error("render: a {}x{} render target is incomplete (status 0x{:x})", width_, height_, status);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

RenderTexture::RenderTexture(ScreenTag) : screen_(true) {}

RenderTexture::~RenderTexture() {
  // GL names belong to their device; under a newer generation the same number may name another
  // object, so nothing is deleted.
  if (device_ && device_ == detail::GlDevice::generation()) {
    if (fbo_) glDeleteFramebuffers(1, &fbo_);
    if (depth_) glDeleteRenderbuffers(1, &depth_);
  }
}

std::array<std::uint64_t, RenderTexture::kCells> RenderTexture::filledCells() {
  std::array<std::uint64_t, kCells> c;
  c.fill(~0ull);
  return c;
}

void RenderTexture::markCleared(bool transparent) {
  drawn_ = transparent ? glm::vec4(0.0f) : glm::vec4(0, 0, 1, 1);
  if (transparent)
    cells_.fill(0);
  else
    cells_ = filledCells();
}

void RenderTexture::markDrawn(glm::vec4 r) {
  r = glm::clamp(r, glm::vec4(0.0f), glm::vec4(1.0f));
  if (r.z <= r.x || r.w <= r.y) return;
  // An empty rectangle is replaced, not merged: its zeros would stretch the union to the corner at
  // 0, 0.
  if (drawn_.z <= drawn_.x || drawn_.w <= drawn_.y)
    drawn_ = r;
  else
    drawn_ = {std::min(drawn_.x, r.x), std::min(drawn_.y, r.y), std::max(drawn_.z, r.z), std::max(drawn_.w, r.w)};
  // An edge at 1 would give cell 64, so it is held to 63.
  const int x0 = std::min(static_cast<int>(r.x * kCells), kCells - 1);
  const int x1 = std::min(static_cast<int>(r.z * kCells), kCells - 1);
  const int y0 = std::min(static_cast<int>(r.y * kCells), kCells - 1);
  const int y1 = std::min(static_cast<int>(r.w * kCells), kCells - 1);
  // x1 is included: 0.25 to 0.5 gives cells 16 to 32, which is 17 ones shifted up by 16. A full
  // row is handled apart because shifting a 64-bit value by 64 is undefined.
  const std::uint64_t bits = (x1 - x0 == kCells - 1 ? ~0ull : ((1ull << (x1 - x0 + 1)) - 1ull)) << x0;
  for (int y = y0; y <= y1; ++y) cells_[y] |= bits;
}

int RenderTexture::width() const { return screen_ ? Screen::width() : width_; }
int RenderTexture::height() const { return screen_ ? Screen::height() : height_; }

RenderTexture& RenderTexture::screen() {
  static RenderTexture s{ScreenTag{}};
  return s;
}

RenderTexture* RenderTexture::GetTemporary(int width, int height, int depthBits) {
  return detail::RenderTexturePool::instance().take(width, height, depthBits);
}

void RenderTexture::ReleaseTemporary(RenderTexture* texture) {
  detail::RenderTexturePool::instance().give(texture);
}

int RenderTexture::temporaryInUse() { return detail::RenderTexturePool::instance().inUse(); }
int RenderTexture::pooledCount() { return detail::RenderTexturePool::instance().size(); }

}  // namespace fp
