#pragma once
// On the main camera: each rendered image gets the liquid camera's picture (the liquid balls
// only, rendered here by hand into a pooled target) composited over it through _material, whose
// "_LiquidTex" turns the overlapping balls into one liquid surface. Keep the liquid camera's
// component disabled so it draws only here.

#include <glm/glm.hpp>

#include "platform/render/Material.h"
#include "platform/scene/Component.h"

namespace fp {

class Camera;
template <class T> class ComponentType;

class LiquidManager : public Component {
 public:
  glm::vec3 direction{0.0f};  // last gravity direction drawn by RandomPhysic
  Material _material{"Liquid/Composite"};
  Camera* _liquidCamera = nullptr;

  static void describe(ComponentType<LiquidManager>& t);

  // Turns 2D gravity to a random direction, keeping its strength.
  void RandomPhysic();

  void onRenderImage(RenderTexture& source, RenderTexture& destination) override;
};

}  // namespace fp
