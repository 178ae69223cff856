#pragma once

#include "platform/render/SpriteEffect.h"

namespace fp {

template <class T> class ComponentType;

// A liquid wobble that grows with strength: 0 none, 1 fully liquid.
class LiquifyEffect : public SpriteEffect {
 public:
  static void describe(ComponentType<LiquifyEffect>& t);

  float strength = 0.0f;
  float speed = 1.0f;  // wobble speed
  const char* shaderName() const override { return "Effects/Liquify"; }
  void apply(Material& material) const override;
};

}  // namespace fp
