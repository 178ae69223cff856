#pragma once
// Drawing by hand, for camera-image hooks (the liquid pass, props/LiquidManager, is the full
// example):
//
//   void Fade::onRenderImage(RenderTexture& source, RenderTexture& destination) {
//     RenderTexture* rt = RenderTexture::GetTemporary(source.width() / 2, source.height() / 2);
//     Graphics::setRenderTarget(rt);
//     Graphics::clear({0, 0, 0, 0});
//     overlayCamera->targetTexture = rt;
//     Graphics::renderCamera(*overlayCamera);
//     overlayCamera->targetTexture = nullptr;
//     Graphics::setRenderTarget(nullptr);
//     material.setTexture("_OverlayTex", rt);
//     Graphics::blit(source, destination, material);
//     material.setTexture("_OverlayTex", static_cast<const Texture*>(nullptr));
//     RenderTexture::ReleaseTemporary(rt);
//   }
//
// Every call does nothing (and is safe) without a GL renderer.

#include <span>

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
  // The pass in each of `regions`; in place, every region is copied before any is drawn.
  static void blit(RenderTexture& source, RenderTexture& destination, Material& material,
                   std::span<const glm::ivec4> regions);
  // With source and destination the same target (a hook that renders in place), the pass reads
  // a copy of the region, and reads it only inside the region.
  // A full-screen pass of `material` alone (no source) blended over what destination holds
  // (premultiplied alpha), within `regions`.
  static void drawOver(RenderTexture& destination, Material& material, std::span<const glm::ivec4> regions);
  // A plain copy, of the whole or of a region (destination pixels, as above); nothing to do in
  // place.
  static void blit(RenderTexture& source, RenderTexture& destination);
  static void blit(RenderTexture& source, RenderTexture& destination, glm::ivec4 region);
  // Draws what `camera` sees into its targetTexture (the screen when it has none), without its
  // camera-image hooks. Works for cameras whose component is disabled (rendered by hand only).
  static void renderCamera(Camera& camera);
};

}  // namespace fp
