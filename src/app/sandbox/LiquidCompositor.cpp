/*
 * Draws the liquid camera into a temporary target and blends that over the source image, or copies
 * the source unchanged when no liquid camera is set.
 */
#include "app/sandbox/LiquidCompositor.h"

#include <algorithm>

#include "platform/render/Graphics.h"
#include "platform/render/RenderTexture.h"

namespace fp {

void LiquidCompositor::onRenderImage(RenderTexture& source, RenderTexture& destination) {
  if (!liquidCamera) {
    Graphics::blit(source, destination);
    return;
  }
  // At least one pixel, since a small screen times the scale could round down to zero.
  const int w = std::max(1, static_cast<int>(Screen::width() * resolutionScale));
  const int h = std::max(1, static_cast<int>(Screen::height() * resolutionScale));
  RenderTexture* rt = RenderTexture::GetTemporary(w, h, 0);
  Graphics::setRenderTarget(rt);
  Graphics::clear({0, 0, 0, 0});
  Graphics::setRenderTarget(nullptr);
  liquidCamera->targetTexture = rt;
  liquidCamera->backgroundColor = {0, 0, 0, 0};
  Graphics::renderCamera(*liquidCamera);
  // Detached before the target goes back to the pool, so the camera never keeps a released
  // texture.
  liquidCamera->targetTexture = nullptr;
  material.setTexture("_LiquidTex", rt);
  Graphics::blit(source, destination, material);
  RenderTexture::ReleaseTemporary(rt);
}

}  // namespace fp
