#pragma once

#include "platform/render/SpriteEffect.h"

namespace fp {

template <class T> class ComponentType;

// A swirl that pulls the picture into its centre: distortion 0 none, ~1.6 a tight vortex.
class BlackHoleEffect : public SpriteEffect {
 public:
  static void describe(ComponentType<BlackHoleEffect>& t);

  float distortion = 0.0f;
  float radius = 0.5f;  // in the sprite's UV units, around its centre
  const char* shaderName() const override { return "Effects/BlackHole"; }
  void apply(Material& material) const override;
};

}  // namespace fp
