/*
 * Hands the wobble's strength and speed to its material as _Strength and _Speed.
 */
#include "platform/render/LiquifyEffect.h"

#include "platform/render/Material.h"

namespace fp {

void LiquifyEffect::apply(Material& m) const {
  m.setFloat("_Strength", strength);
  m.setFloat("_Speed", speed);
}

}  // namespace fp
