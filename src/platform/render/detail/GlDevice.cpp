/*
 * Holds the GL objects and bindings that drawing code shares, reached through one file-level
 * pointer that the constructor sets and the destructor clears. Shader programs are built on first
 * request and kept by name. bindTarget sets framebuffer, viewport and scissor together from stored
 * state, so a newly set screen framebuffer or clip box takes hold at the next bindTarget call.
 */
#include "platform/render/detail/GlDevice.h"

#include <cstdint>

#include "platform/log/Log.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Texture.h"
#include "platform/render/detail/ShaderProgram.h"
#include "platform/render/detail/Shaders.h"
#include "platform/scene/Camera.h"

namespace fp::detail {
namespace {
GlDevice* gDevice = nullptr;
unsigned gNextGeneration = 1;
}  // namespace

GlDevice* GlDevice::current() { return gDevice; }
unsigned GlDevice::generation() { return gDevice ? gDevice->generation_ : 0; }

GlDevice::GlDevice() : generation_(gNextGeneration++) {
  gDevice = this;
  glGenVertexArrays(1, &vao_);
  const std::uint32_t white = 0xffffffffu;
  white_ = Texture::fromPixels(1, 1, &white);
}

GlDevice::~GlDevice() {
  // Programs and the white texture go while gDevice still points here; left to member destruction,
  // they would go after it is cleared.
  programs_.clear();
  white_.reset();
  glDeleteVertexArrays(1, &vao_);
  if (gDevice == this) gDevice = nullptr;
}

ShaderProgram* GlDevice::program(std::string_view name) {
  if (auto it = programs_.find(name); it != programs_.end()) return it->second.get();
  // A failed name stays failed for this device's life, so a broken shader is built and logged
  // once, not at each request.
  if (failed_.find(name) != failed_.end()) return nullptr;
  ShaderSource src = builtinShader(std::string(name).c_str());
  if (!src.vertex) {
    log::warn("render: no shader named '{}'; drawing with the default", name);
    failed_.emplace(name, true);
    return nullptr;
  }
  std::string error;
  auto p = std::make_unique<ShaderProgram>(src.vertex, src.fragmentPrelude, src.fragment, error);
  if (!p->ok()) {
    log::error("render: shader '{}' does not build: {}", name, error);
    failed_.emplace(name, true);
    return nullptr;
  }
  ShaderProgram* raw = p.get();
  programs_.emplace(name, std::move(p));
  return raw;
}

void GlDevice::bindTexture(int unit, const Texture* texture, bool repeat) {
  if (!texture || !texture->glName()) texture = white_.get();
  glActiveTexture(GL_TEXTURE0 + unit);
  glBindTexture(GL_TEXTURE_2D, texture->glName());
  texture->setWrap(repeat);
}

void GlDevice::bindTarget(RenderTexture* target) {
  // A target that is itself the screen is stored as null, so the clip and boundSize treat it as
  // the screen.
  bound_ = target && !target->isScreen() ? target : nullptr;
  glBindFramebuffer(GL_FRAMEBUFFER, bound_ ? bound_->glFramebuffer() : screenFbo_);
  const glm::ivec2 s = boundSize();
  glViewport(0, 0, s.x, s.y);
  if (clipped_ && !bound_) {
    glEnable(GL_SCISSOR_TEST);
    // The clip holds corners but glScissor wants a size: (10, 20, 110, 70) becomes 100 by 50 at
    // (10, 20).
    glScissor(clip_.x, clip_.y, clip_.z - clip_.x, clip_.w - clip_.y);
  } else {
    glDisable(GL_SCISSOR_TEST);
  }
}

void GlDevice::setScreenClip(const glm::ivec4* box) {
  clipped_ = box != nullptr;
  if (box) clip_ = *box;
  if (!clipped_) glDisable(GL_SCISSOR_TEST);
}

glm::ivec4 GlDevice::screenClip() const {
  return clipped_ ? clip_ : glm::ivec4(0, 0, Screen::width(), Screen::height());
}

glm::ivec2 GlDevice::boundSize() const {
  if (bound_) return {bound_->width(), bound_->height()};
  return {Screen::width(), Screen::height()};
}

}  // namespace fp::detail
