#pragma once

#include "platform/render/SpriteEffect.h"

namespace fp {

template <class T> class ComponentType;

// Ice: the picture turns pale blue with a frosted rim and glints. amount 0 is the plain sprite.
class IcedEffect : public SpriteEffect {
 public:
  static void describe(ComponentType<IcedEffect>& t);

  float amount = 1.0f;  // 0..1
  const char* shaderName() const override { return "Effects/Iced"; }
  void apply(Material& material) const override;
};

}  // namespace fp
