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
  // The surface only in the box the liquid camera drew on, the image as it is around it: the
  // same picture as the material's pass over the whole image, which passes the image through
  // where the liquid image is empty, for a fraction of the pixels.
  const glm::vec4 wet = rt->drawnRect();
  const glm::ivec2 size(destination.width(), destination.height());
  const int margin = static_cast<int>(std::ceil(kEdgeMarginPx / kLiquidScale));
  const glm::ivec2 lo = glm::max(glm::ivec2(glm::floor(glm::vec2(wet.x, wet.y) * glm::vec2(size))) - margin, 0);
  const glm::ivec2 hi = glm::min(glm::ivec2(glm::ceil(glm::vec2(wet.z, wet.w) * glm::vec2(size))) + margin, size);
  if (wet.z <= wet.x || wet.w <= wet.y || hi.x <= lo.x || hi.y <= lo.y) {
    Graphics::blit(source, destination);
  } else {
    Graphics::blit(source, destination, {0, 0, size.x, lo.y});
    Graphics::blit(source, destination, {0, hi.y, size.x, size.y});
    Graphics::blit(source, destination, {0, lo.y, lo.x, hi.y});
    Graphics::blit(source, destination, {hi.x, lo.y, size.x, hi.y});
    _material.setTexture("_LiquidTex", rt);
    Graphics::blit(source, destination, _material, {lo.x, lo.y, hi.x, hi.y});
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
