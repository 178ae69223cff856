#include "platform/render/Graphics.h"

#include <algorithm>
#include <climits>
#include <string>

#include "platform/render/RenderSystem.h"
#include "platform/render/Texture.h"
#include "platform/render/detail/GlDevice.h"
#include "platform/render/detail/ShaderProgram.h"

namespace fp {
namespace {
// Null stands for the screen. The pointer is bound again after every pass and copy, so a target
// must be unset here before it is destroyed.
RenderTexture* gActive = nullptr;
}

void Graphics::setRenderTarget(RenderTexture* target) {
  gActive = target;
  if (auto* d = detail::GlDevice::current()) d->bindTarget(target);
}

RenderTexture* Graphics::renderTarget() { return gActive; }

void Graphics::clear(Color c, bool clearDepth) {
  RenderTexture& t = gActive ? *gActive : RenderTexture::screen();
  t.markWritten();
  t.markCleared(c.a <= 0.0f);
  if (!detail::GlDevice::current()) return;
  detail::GlDevice::current()->bindTarget(gActive);
  // Colours are stored multiplied by alpha, which the blend function in pass relies on: red at
  // alpha 0.5 clears to (0.5, 0, 0, 0.5).
  glClearColor(c.r * c.a, c.g * c.a, c.b * c.a, c.a);
  glClear(GL_COLOR_BUFFER_BIT | (clearDepth ? GL_DEPTH_BUFFER_BIT : 0));
}

namespace {

// The whole destination, in pixels.
glm::ivec4 whole(const RenderTexture& t) { return {0, 0, t.width(), t.height()}; }

// Regions are corner pairs in pixels, marked as fractions of the size: (0, 0, 100, 50) on a 200 by
// 100 target becomes (0, 0, 0.5, 0.5).
void markRegion(RenderTexture& destination, glm::ivec4 r) {
  destination.markWritten();
  const glm::vec2 size(destination.width(), destination.height());
  destination.markDrawn(glm::vec4(glm::vec2(r.x, r.y) / size, glm::vec2(r.z, r.w) / size));
}

// The pass of the material blits, within `region` (destination pixels); with no source, the
// material alone blended over the destination.
void pass(RenderTexture* source, RenderTexture& destination, Material& material, glm::ivec4 region) {
  if (source) material.setTexture("_MainTex", source);
  const bool all = region == whole(destination);
  if (all && source)
    destination.markCleared(false);
  else
    markRegion(destination, region);
  destination.markWritten();
  detail::GlDevice* d = detail::GlDevice::current();
  if (!d) return;
  detail::ShaderProgram* p = d->program(material.shader());
  if (!p) p = d->program("Hidden/Blit");
  if (!p) return;
  d->bindTarget(&destination);
  if (!all) {
    // Within the screen's clip too, when a frame redraws only part of the screen.
    glm::ivec4 r = region;
    if (destination.isScreen()) {
      const glm::ivec4 c = d->screenClip();
      r = {std::max(r.x, c.x), std::max(r.y, c.y), std::min(r.z, c.z), std::min(r.w, c.w)};
      if (r.z <= r.x || r.w <= r.y) r = {0, 0, 0, 0};
    }
    glEnable(GL_SCISSOR_TEST);
    glScissor(r.x, r.y, r.z - r.x, r.w - r.y);
  }
  glUseProgram(p->id());
  if (source) {
    glDisable(GL_BLEND);
  } else {
    glBlendEquation(GL_FUNC_ADD);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  }
  int unit = 0;
  static std::string derived;  // "<slot>_TexelSize" and "<slot>_ST", built without allocating each frame
  for (const auto& slot : material.textures()) {
    const GLint loc = p->uniform(slot.name);
    if (loc < 0 || unit > 7) continue;
    glUniform1i(loc, unit);
    d->bindTexture(unit, slot.texture, false);
    const Texture* t = slot.texture ? slot.texture : &d->white();
    const GLint texel = p->uniform(derived.assign(slot.name).append("_TexelSize"));
    if (texel >= 0)
      glUniform4f(texel, 1.0f / t->width(), 1.0f / t->height(), static_cast<float>(t->width()),
                  static_cast<float>(t->height()));
    const GLint st = p->uniform(derived.assign(slot.name).append("_ST"));
    if (st >= 0) glUniform4f(st, slot.scale.x, slot.scale.y, slot.offset.x, slot.offset.y);
    ++unit;
  }
  for (const auto& prm : material.params()) {
    const GLint loc = p->uniform(prm.name);
    if (loc < 0) continue;
    if (prm.components == 1)
      glUniform1f(loc, prm.value.x);
    else
      glUniform4f(loc, prm.value.x, prm.value.y, prm.value.z, prm.value.w);
  }
  glBindVertexArray(d->fullscreenVao());
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
  glEnable(GL_BLEND);
  d->bindTarget(gActive);  // puts the scissor back as the target wants it
}

// A same-size copy of a region by the framebuffers (either may be the screen): no shader, which
// on a software rasteriser is much the cheaper.
void copyRegion(RenderTexture& source, RenderTexture& destination, glm::ivec4 region) {
  if (region == whole(destination))
    destination.markCleared(false);
  else
    markRegion(destination, region);
  destination.markWritten();
  detail::GlDevice* d = detail::GlDevice::current();
  if (!d) return;
  const GLuint screen = d->screenFramebuffer();
  glBindFramebuffer(GL_READ_FRAMEBUFFER, source.isScreen() ? screen : source.glFramebuffer());
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, destination.isScreen() ? screen : destination.glFramebuffer());
  if (!destination.isScreen()) glDisable(GL_SCISSOR_TEST);  // the screen's clip is not the target's
  glBlitFramebuffer(region.x, region.y, region.z, region.w, region.x, region.y, region.z, region.w,
                    GL_COLOR_BUFFER_BIT, GL_NEAREST);
  d->bindTarget(gActive);
}

// A region wholly outside the target collapses to zero width or height, which the callers then
// skip.
glm::ivec4 clampRegion(glm::ivec4 region, const RenderTexture& t) {
  return glm::clamp(region, glm::ivec4(0), glm::ivec4(t.width(), t.height(), t.width(), t.height()));
}

}  // namespace

void Graphics::blit(RenderTexture& source, RenderTexture& destination, Material& material) {
  blit(source, destination, material, whole(destination));
}

void Graphics::blit(RenderTexture& source, RenderTexture& destination, Material& material, glm::ivec4 region) {
  blit(source, destination, material, std::span<const glm::ivec4>(&region, 1));
}

void Graphics::blit(RenderTexture& source, RenderTexture& destination, Material& material,
                    std::span<const glm::ivec4> regions) {
  // Clamps its argument in place; the loops pass their own copy, so the caller's span is not
  // changed.
  auto usable = [&](glm::ivec4& r) {
    r = clampRegion(r, destination);
    return r.z > r.x && r.w > r.y;
  };
  if (&source != &destination) {
    for (glm::ivec4 r : regions)
      if (usable(r)) pass(&source, destination, material, r);
    return;
  }
  // In place: the passes read a copy of the box around their regions, taken before the first
  // draws, in one copy (each copy waits for the rasteriser to finish what came before).
  glm::ivec4 box(INT_MAX, INT_MAX, INT_MIN, INT_MIN);
  // The box grows around all usable regions: (0, 0, 10, 10) and (20, 5, 30, 15) give (0, 0, 30,
  // 15).
  for (glm::ivec4 r : regions)
    if (usable(r)) box = {std::min(box.x, r.x), std::min(box.y, r.y), std::max(box.z, r.z), std::max(box.w, r.w)};
  // With no usable region the box keeps its inverted start values and ends here.
  if (box.z <= box.x) return;
  // As large as the destination so that texture coordinates match, but the image is copied only
  // inside the box; the material should not count on pixels beyond it.
  RenderTexture* copy = RenderTexture::GetTemporary(destination.width(), destination.height());
  copyRegion(destination, *copy, box);
  for (glm::ivec4 r : regions)
    if (usable(r)) pass(copy, destination, material, r);
  // Reset before the release, so that the material does not keep pointing at a pooled target.
  material.setTexture("_MainTex", static_cast<const Texture*>(nullptr));
  RenderTexture::ReleaseTemporary(copy);
}

// Each region is blended separately, so where two overlap the material is applied twice.
void Graphics::drawOver(RenderTexture& destination, Material& material, std::span<const glm::ivec4> regions) {
  for (glm::ivec4 r : regions) {
    r = clampRegion(r, destination);
    if (r.z > r.x && r.w > r.y) pass(nullptr, destination, material, r);
  }
}

void Graphics::blit(RenderTexture& source, RenderTexture& destination) { blit(source, destination, whole(destination)); }

void Graphics::blit(RenderTexture& source, RenderTexture& destination, glm::ivec4 region) {
  region = clampRegion(region, destination);
  if (region.z <= region.x || region.w <= region.y) return;
  if (&source == &destination) {  // in place: the image is there already
    destination.markWritten();
    return;
  }
  // Equal sizes need no scaling and take the cheaper copy; other sizes are drawn with a shader.
  if (source.width() == destination.width() && source.height() == destination.height()) {
    copyRegion(source, destination, region);
    return;
  }
  // Kept between calls so that the material is built once; it outlives the source, hence the reset
  // below.
  static Material copy("Hidden/Blit");
  blit(source, destination, copy, region);
  copy.setTexture("_MainTex", static_cast<const Texture*>(nullptr));  // the source may be a pooled target
}

void Graphics::renderCamera(Camera& camera) {
  if (RenderSystem* r = RenderSystem::current()) r->drawCamera(camera);
}

}  // namespace fp
