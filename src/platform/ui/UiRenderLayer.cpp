#include "platform/ui/UiRenderLayer.h"

#include "platform/render/RenderSystem.h"
#include "platform/ui/UiSystem.h"

namespace fp {

int attachUiToRenderer(Engine& engine, RenderSystem& renderer) {
  UiSystem& ui = UiSystem::of(engine);
  return renderer.addUiLayer([&ui](UiDrawList& layer) {
    // The layer is in design px stretched to the screen; the canvas lays out in screen px.
    const float sx = static_cast<float>(Screen::kDesignWidth) / Screen::width();
    const float sy = static_cast<float>(Screen::kDesignHeight) / Screen::height();
    for (const UiQuad& q : ui.drawPass().quads)
      layer.drawScreenQuad(q.texture, {q.rect.x * sx, q.rect.y * sy, q.rect.w * sx, q.rect.h * sy}, q.color, q.uv,
                           q.rotationDegrees);
  });
}

}  // namespace fp
