/*
 * Appends screen quads to a list in call order, keeping texture pointers without owning them.
 */
#include "platform/render/UiDrawList.h"

namespace fp {

void UiDrawList::drawScreenQuad(const Texture* texture, glm::vec4 rectPx, Color tint, glm::vec4 uv,
                                float rotationDegrees) {
  quads_.push_back(Quad{texture, rectPx, tint, uv, rotationDegrees});
}

}  // namespace fp
