/*
 * Hands the effect's amount to its material as the _Amount property.
 */
#include "platform/render/IcedEffect.h"

#include "platform/render/Material.h"

namespace fp {

void IcedEffect::apply(Material& m) const {
  m.setFloat("_Amount", amount);
}

}  // namespace fp
