#include "app/sandbox/LiquidOverlay.h"

#include <algorithm>

#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"

namespace fp {

void LiquidOverlay::onFrame() {
  Camera* main = gameObject().getComponent<Camera>();
  if (!liquidCamera || !main) return;
  const int w = std::max(1, static_cast<int>(Screen::width() * resolutionScale));
  const int h = std::max(1, static_cast<int>(Screen::height() * resolutionScale));
  if (!target_ || target_->width() != w || target_->height() != h) {
    target_ = std::make_unique<RenderTexture>(w, h);
    if (!surface_) {
      GameObject& o = gameObject().createChild("Liquid Surface");
      o.setLayer(gameObject().layer());
      surface_ = &o.addComponent<SpriteRenderer>();
      surface_->materials[0].setShader("Liquid/Overlay");
    }
    // Not owned by the sprite: the target lives as long as this component.
    surface_->texture = std::shared_ptr<const Texture>(std::shared_ptr<const Texture>{}, target_->texture());
  }
  liquidCamera->targetTexture = target_.get();
  liquidCamera->backgroundColor = {0, 0, 0, 0};
  liquidCamera->depth = main->depth - 1;  // drawn first, so the surface sees this frame's balls
  surface_->sortingLayer = sortingLayer;
  surface_->pixelsPerUnit = static_cast<float>(w) / main->viewSize().x;

  // Cover only the part of the view where the liquid camera has something to draw (plus a
  // margin for the soft edge), so the surface costs nothing where there is no liquid.
  const glm::vec2 view = main->viewSize();
  const glm::vec2 centre = glm::vec2(main->transform().position());
  glm::vec2 lo(1e30f), hi(-1e30f);
  for (Renderer* r : engine()->findAll<Renderer>()) {
    if (r == surface_ || !liquidCamera->sees(r->gameObject().layer())) continue;
    const Bounds b = r->bounds();
    lo = glm::min(lo, glm::vec2(b.min()));
    hi = glm::max(hi, glm::vec2(b.max()));
  }
  const float margin = 0.1f;
  const glm::vec2 viewLo = centre - view * 0.5f;
  glm::vec2 u0 = glm::clamp((lo - margin - viewLo) / view, 0.0f, 1.0f);
  glm::vec2 u1 = glm::clamp((hi + margin - viewLo) / view, 0.0f, 1.0f);
  if (u1.x <= u0.x || u1.y <= u0.y) u1 = u0;  // nothing to draw: an empty quad
  surface_->uvRect = {u0.x, u0.y, u1.x, u1.y};
  surface_->pivot = {0, 0};
  surface_->transform().setLocalPosition({viewLo + u0 * view - centre, 0});
}

}  // namespace fp
