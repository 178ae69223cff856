/*
 * Hands the effect's strength, pixel size and two tones to the material as shader parameters.
 */
#include "platform/render/EightBitEffect.h"

#include "platform/render/Material.h"

namespace fp {

void EightBitEffect::apply(Material& m) const {
  m.setFloat("_Amount", amount);
  m.setFloat("_PixelSize", pixelSize);
  m.setColor("_Dark", dark);
  m.setColor("_Light", light);
}

}  // namespace fp
