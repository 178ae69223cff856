/*
 * Resolves a mask's texture, derives its unscaled size from pixels and pixelsPerUnit, and boxes it
 * in world space.
 */
#include "platform/render/SpriteMask.h"

#include "platform/render/Texture.h"
#include "platform/scene/GameObject.h"

namespace fp {

const Texture* SpriteMask::resolvedTexture() const { return loaded_.resolve(texture, sprite); }

glm::vec2 SpriteMask::localSize() const {
  const Texture* t = resolvedTexture();
  // Having no texture or a non-positive scale gives zero size, which also avoids dividing by zero.
  if (!t || pixelsPerUnit <= 0) return glm::vec2(0.0f);
  return t->size() / pixelsPerUnit;
}

Bounds SpriteMask::bounds() const {
  const glm::mat4 m = transform().localToWorld();
  const glm::vec2 size = localSize();
  const glm::vec2 lo = -pivot * size;
  glm::vec3 mn(1e30f), mx(-1e30f);
  // The two bits of i pick the corner; rotation can make any of the four the extreme one.
  for (int i = 0; i < 4; ++i) {
    const glm::vec2 c = lo + glm::vec2(i & 1 ? size.x : 0.0f, i & 2 ? size.y : 0.0f);
    const glm::vec3 w = glm::vec3(m * glm::vec4(c, 0.0f, 1.0f));
    mn = glm::min(mn, w);
    mx = glm::max(mx, w);
  }
  return Bounds{(mn + mx) * 0.5f, mx - mn};
}

}  // namespace fp
