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
  (gActive ? *gActive : RenderTexture::screen()).markWritten();
  if (!detail::GlDevice::current()) return;
  detail::GlDevice::current()->bindTarget(gActive);
  glClearColor(c.r * c.a, c.g * c.a, c.b * c.a, c.a);
  glClear(GL_COLOR_BUFFER_BIT | (clearDepth ? GL_DEPTH_BUFFER_BIT : 0));
}

void Graphics::blit(RenderTexture& source, RenderTexture& destination, Material& material) {
  material.setTexture("_MainTex", &source);
  destination.markWritten();
  detail::GlDevice* d = detail::GlDevice::current();
  if (!d) return;
  detail::ShaderProgram* p = d->program(material.shader());
  if (!p) p = d->program("Hidden/Blit");
  if (!p) return;
  d->bindTarget(&destination);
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
  d->bindTarget(gActive);
}

void Graphics::blit(RenderTexture& source, RenderTexture& destination) {
  static Material copy("Hidden/Blit");
  blit(source, destination, copy);
}

void Graphics::renderCamera(Camera& camera) {
  if (RenderSystem* r = RenderSystem::current()) r->drawCamera(camera);
}

}  // namespace fp
