#include "props/LiquidManager.h"

#include <algorithm>
#include <cmath>

#include "flow/FlowUtil.h"
#include "platform/data/ComponentType.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/Graphics.h"
#include "platform/render/RenderTexture.h"
#include "platform/scene/Camera.h"

namespace fp {

void LiquidManager::describe(ComponentType<LiquidManager>& t) {
  // _material is built in: the "Liquid/Composite" shader.
  t.field("direction", &LiquidManager::direction)
      .field("_liquidCamera", &LiquidManager::_liquidCamera)
      .method("RandomPhysic", &LiquidManager::RandomPhysic);
}

void LiquidManager::onRenderImage(RenderTexture& source, RenderTexture& destination) {
  Camera* liquid = _liquidCamera.get();
  if (!liquid) {
    Graphics::blit(source, destination);
    return;
  }
  const int w = std::max(1, static_cast<int>(std::lround(source.width() * kLiquidScale)));
  const int h = std::max(1, static_cast<int>(std::lround(source.height() * kLiquidScale)));
  RenderTexture* rt = RenderTexture::GetTemporary(w, h);
  RenderTexture* const active = Graphics::renderTarget();
  Graphics::setRenderTarget(rt);
  Graphics::clear({0, 0, 0, 0});
  liquid->targetTexture = rt;
  Graphics::renderCamera(*liquid);
  liquid->targetTexture = nullptr;
  Graphics::setRenderTarget(active);
  // The image as it is, then the surface only where the liquid camera drew: the same picture
  // as the material's pass over the whole image, since it passes the image through where the
  // liquid image is empty.
  Graphics::blit(source, destination);
  const glm::vec4 wet = rt->drawnRect();
  if (wet.z > wet.x && wet.w > wet.y) {
    const glm::vec2 margin = glm::vec2(kEdgeMarginPx) / glm::vec2(w, h);
    _material.setTexture("_LiquidTex", rt);
    Graphics::blit(source, destination, _material, {glm::vec2(wet) - margin, glm::vec2(wet.z, wet.w) + margin});
  }
  // Both are pooled targets that another pass may take (or the pool free) once released.
  _material.setTexture("_LiquidTex", static_cast<const Texture*>(nullptr));
  _material.setTexture("_MainTex", static_cast<const Texture*>(nullptr));
  RenderTexture::ReleaseTemporary(rt);
}

void LiquidManager::RandomPhysic() {
  glm::vec2 p;
  do {
    p = {randomRange(-1.0f, 1.0f), randomRange(-1.0f, 1.0f)};
  } while (glm::dot(p, p) > 1.0f || glm::dot(p, p) == 0.0f);
  direction = {p.x, p.y, 0.0f};
  const float strength = glm::length(Physics2D::gravity());
  Physics2D::setGravity(glm::normalize(p) * strength);
}

}  // namespace fp
