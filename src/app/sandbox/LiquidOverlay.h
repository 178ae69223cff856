#pragma once
// The liquid surface without a camera-image pass: the liquid camera (enabled, drawn before the
// main camera) renders the balls into this component's own target, and a sprite over the main
// camera's view draws that image through "Liquid/Overlay", blended over the scene. Nothing is
// copied where there is no liquid, which saves a full-screen copy a frame against the
// camera-image route (LiquidCompositor). Put it on the main camera's object.

#include <memory>

#include "platform/render/RenderTexture.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Component.h"

namespace fp {

class LiquidOverlay : public Component {
 public:
  Camera* liquidCamera = nullptr;  // not owned; its targetTexture is set here
  // Size of the liquid image against the screen; 0.5 draws a quarter of the pixels.
  float resolutionScale = 0.5f;
  int sortingLayer = 1000;  // above everything the main camera draws

  void onFrame() override;

  SpriteRenderer* surface() const { return surface_; }

 private:
  std::unique_ptr<RenderTexture> target_;
  SpriteRenderer* surface_ = nullptr;
};

}  // namespace fp
