#include "props/LiquidManager.h"

#include <cmath>

#include "platform/data/ComponentType.h"
#include "platform/physics/Physics2D.h"
#include "platform/random/Random.h"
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
  if (!_liquidCamera) {
    Graphics::blit(source, destination);
    return;
  }
  RenderTexture* rt = RenderTexture::GetTemporary(Screen::width(), Screen::height(), 32);
  Graphics::setRenderTarget(rt);
  Graphics::clear({0, 0, 0, 0});
  Graphics::setRenderTarget(nullptr);
  _liquidCamera->targetTexture = rt;
  Graphics::renderCamera(*_liquidCamera);
  _liquidCamera->targetTexture = nullptr;
  _material.setTexture("_LiquidTex", rt);
  Graphics::blit(source, destination, _material);
  RenderTexture::ReleaseTemporary(rt);
}

void LiquidManager::RandomPhysic() {
  glm::vec2 p;
  do {
    p = {random::range(-1.0f, 1.0f), random::range(-1.0f, 1.0f)};
  } while (glm::dot(p, p) > 1.0f || glm::dot(p, p) == 0.0f);
  direction = {p.x, p.y, 0.0f};
  const float strength = glm::length(Physics2D::gravity());
  Physics2D::setGravity(glm::normalize(p) * strength);
}

}  // namespace fp
