/*
 * Hands the swirl's strength and radius to the material as shader parameters.
 */
#include "platform/render/BlackHoleEffect.h"

#include "platform/render/Material.h"

namespace fp {

void BlackHoleEffect::apply(Material& m) const {
  m.setFloat("_Distortion", distortion);
  m.setFloat("_Radius", radius);
}

}  // namespace fp
