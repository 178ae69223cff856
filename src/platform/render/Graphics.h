#pragma once
// Drawing by hand, for camera-image hooks:
//
//   void LiquidManager::onRenderImage(RenderTexture& source, RenderTexture& destination) {
//     RenderTexture* rt = RenderTexture::GetTemporary(Screen::width(), Screen::height(), 32);
//     Graphics::setRenderTarget(rt);
//     Graphics::clear({0, 0, 0, 0});
//     Graphics::setRenderTarget(nullptr);
//     _liquidCamera->targetTexture = rt;
//     Graphics::renderCamera(*_liquidCamera);
//     _liquidCamera->targetTexture = nullptr;
//     _material.setTexture("_LiquidTex", rt);
//     Graphics::blit(source, destination, _material);
//     RenderTexture::ReleaseTemporary(rt);
//   }
//
// Every call does nothing (and is safe) without a GL renderer.

#include "platform/render/Material.h"
#include "platform/render/RenderTexture.h"
#include "platform/scene/Camera.h"

namespace fp {

struct Graphics {
  // Where clear() draws; nullptr is the screen.
  static void setRenderTarget(RenderTexture* target);
  static RenderTexture* renderTarget();
  // Clears the active target's colour (and its depth when asked).
  static void clear(Color color, bool clearDepth = false);
  // A full-screen pass: draws `source` into `destination` through `material`, whose "_MainTex"
  // is set to `source`.
  static void blit(RenderTexture& source, RenderTexture& destination, Material& material);
  // The same pass drawn only inside `region` (destination pixels x0, y0, x1, y1 from the bottom
  // left, ends excluded); the rest of destination keeps what it has.
  static void blit(RenderTexture& source, RenderTexture& destination, Material& material, glm::ivec4 region);
  // A plain copy, of the whole or of a region (destination pixels, as above).
  static void blit(RenderTexture& source, RenderTexture& destination);
  static void blit(RenderTexture& source, RenderTexture& destination, glm::ivec4 region);
  // Draws what `camera` sees into its targetTexture (the screen when it has none), without its
  // camera-image hooks. Works for cameras whose component is disabled (rendered by hand only).
  static void renderCamera(Camera& camera);
};

}  // namespace fp
