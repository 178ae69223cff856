#include "platform/render/Graphics.h"

#include <string>

#include "platform/render/RenderSystem.h"
#include "platform/render/Texture.h"
#include "platform/render/detail/GlDevice.h"
#include "platform/render/detail/ShaderProgram.h"

namespace fp {
namespace {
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
  glClearColor(c.r * c.a, c.g * c.a, c.b * c.a, c.a);
  glClear(GL_COLOR_BUFFER_BIT | (clearDepth ? GL_DEPTH_BUFFER_BIT : 0));
}

namespace {

// The pass of both blits; `region` (destination uv) limits it when given.
void pass(RenderTexture& source, RenderTexture& destination, Material& material, const glm::vec4* region) {
  material.setTexture("_MainTex", &source);
  destination.markWritten();
  if (region)
    destination.markDrawn(*region);
  else
    destination.markCleared(false);
  detail::GlDevice* d = detail::GlDevice::current();
  if (!d) return;
  detail::ShaderProgram* p = d->program(material.shader());
  if (!p) p = d->program("Hidden/Blit");
  if (!p) return;
  d->bindTarget(&destination);
  if (region) {
    const glm::vec2 size(destination.width(), destination.height());
    const glm::ivec2 lo = glm::max(glm::ivec2(glm::floor(glm::vec2(region->x, region->y) * size)), glm::ivec2(0));
    const glm::ivec2 hi = glm::min(glm::ivec2(glm::ceil(glm::vec2(region->z, region->w) * size)), glm::ivec2(size));
    if (hi.x <= lo.x || hi.y <= lo.y) return;
    glEnable(GL_SCISSOR_TEST);
    glScissor(lo.x, lo.y, hi.x - lo.x, hi.y - lo.y);
  }
  glUseProgram(p->id());
  glDisable(GL_BLEND);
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
  if (region) glDisable(GL_SCISSOR_TEST);
  d->bindTarget(gActive);
}

}  // namespace

void Graphics::blit(RenderTexture& source, RenderTexture& destination, Material& material) {
  pass(source, destination, material, nullptr);
}

void Graphics::blit(RenderTexture& source, RenderTexture& destination, Material& material, glm::vec4 region) {
  pass(source, destination, material, &region);
}

void Graphics::blit(RenderTexture& source, RenderTexture& destination) {
  detail::GlDevice* d = detail::GlDevice::current();
  if (d && !source.isScreen() && &source != &destination && source.width() == destination.width() &&
      source.height() == destination.height()) {
    // Same size: a framebuffer copy, which needs no shader (a software rasteriser copies memory).
    destination.markWritten();
    destination.markCleared(false);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, source.glFramebuffer());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, destination.isScreen() ? 0 : destination.glFramebuffer());
    glBlitFramebuffer(0, 0, source.width(), source.height(), 0, 0, source.width(), source.height(),
                      GL_COLOR_BUFFER_BIT, GL_NEAREST);
    d->bindTarget(gActive);
    return;
  }
  static Material copy("Hidden/Blit");
  pass(source, destination, copy, nullptr);
  copy.setTexture("_MainTex", static_cast<const Texture*>(nullptr));  // the source may be a pooled target
}

void Graphics::renderCamera(Camera& camera) {
  if (RenderSystem* r = RenderSystem::current()) r->drawCamera(camera);
}

}  // namespace fp
