#pragma once

#include "platform/render/SpriteEffect.h"
#include "platform/scene/Camera.h"

namespace fp {

template <class T> class ComponentType;

// 8-bit black and white: big pixels in two tones, with an ordered dither between them.
class EightBitEffect : public SpriteEffect {
 public:
  static void describe(ComponentType<EightBitEffect>& t);

  float amount = 1.0f;       // 0 plain .. 1 fully two-tone
  float pixelSize = 6.0f;    // texture pixels per big pixel at amount 1
  Color dark{0.08f, 0.08f, 0.1f, 1};
  Color light{0.96f, 0.96f, 0.94f, 1};
  const char* shaderName() const override { return "Effects/EightBit"; }
  void apply(Material& material) const override;
};

}  // namespace fp
