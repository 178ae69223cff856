#pragma once
// The liquid pass on a main camera: renders the liquid camera into a pooled target each frame
// and composites it over the main image through "Liquid/Composite" (one continuous surface
// with a clean edge and a highlight; elsewhere the image passes through unchanged).
// The liquid camera's component should be disabled so it only draws here.

#include "platform/render/Material.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Component.h"

namespace fp {

class LiquidCompositor : public Component {
 public:
  Camera* liquidCamera = nullptr;  // not owned; on an object of the same scene
  Material material{"Liquid/Composite"};
  // Size of the liquid target against the screen; 0.5 draws a quarter of the pixels.
  float resolutionScale = 1.0f;

  void onRenderImage(RenderTexture& source, RenderTexture& destination) override;
};

}  // namespace fp
