/*
 * Derives a sprite's size and world box from its texture, afresh on each call, and keeps the list
 * of effects that may draw it. Effects join at the end of the list, and effect() searches from
 * there back to the first active one.
 */
#include "platform/render/SpriteRenderer.h"

#include <algorithm>

#include "platform/render/SpriteEffect.h"
#include "platform/render/Texture.h"
#include "platform/scene/GameObject.h"

namespace fp {
namespace {

Bounds worldBox(const Transform& t, glm::vec2 size, glm::vec2 pivot) {
  const glm::mat4 m = t.localToWorld();
  const glm::vec2 lo = -pivot * size;
  glm::vec3 mn(1e30f), mx(-1e30f);
  for (int i = 0; i < 4; ++i) {
    // Bits 0 and 1 of i pick the corner; all four are transformed so that the box still encloses a
    // rotated sprite.
    const glm::vec2 c = lo + glm::vec2(i & 1 ? size.x : 0.0f, i & 2 ? size.y : 0.0f);
    const glm::vec3 w = glm::vec3(m * glm::vec4(c, 0.0f, 1.0f));
    mn = glm::min(mn, w);
    mx = glm::max(mx, w);
  }
  return Bounds{(mn + mx) * 0.5f, mx - mn};
}

}  // namespace

const Texture* SpriteRenderer::resolvedTexture() const { return loaded_.resolve(texture, sprite); }

glm::vec2 SpriteRenderer::localSize() const {
  const Texture* t = resolvedTexture();
  return t ? localSize(*t) : glm::vec2(0.0f);
}

glm::vec2 SpriteRenderer::localSize(const Texture& t) const {
  if (pixelsPerUnit <= 0) return glm::vec2(0.0f);
  // A reversed uvRect still gives a positive size: u from 0.5 to 0 on a texture 200 pixels wide,
  // at 100 pixels per unit, is 1 unit.
  const glm::vec2 uvSize = glm::abs(glm::vec2(uvRect.z - uvRect.x, uvRect.w - uvRect.y));
  return t.size() * uvSize / pixelsPerUnit;
}

Bounds SpriteRenderer::bounds() const { return worldBox(transform(), localSize(), pivot); }

SpriteEffect* SpriteRenderer::effect() const {
  for (auto it = effects_.rbegin(); it != effects_.rend(); ++it)
    if (SpriteEffect* e = it->get(); e && e->isActiveAndEnabled()) return e;
  return nullptr;
}

void SpriteRenderer::attach(SpriteEffect* e) {
  // Removing it first moves an effect attached again to the end, where effect() looks first.
  detach(e);
  std::erase_if(effects_, [](const Handle<SpriteEffect>& h) { return !h; });
  effects_.emplace_back(e);
}

void SpriteRenderer::detach(SpriteEffect* e) {
  std::erase_if(effects_, [e](const Handle<SpriteEffect>& h) { return h.get() == e; });
}

void SpriteRenderer::onActivate() {
  if (!texture && !sprite.empty()) Texture::prefetch(sprite);
  // Effects already listed are passed over, which keeps their order and avoids duplicates.
  for (SpriteEffect* e : gameObject().getComponents<SpriteEffect>())
    if (e->isActiveAndEnabled() &&
        std::none_of(effects_.begin(), effects_.end(), [e](const Handle<SpriteEffect>& h) { return h.get() == e; }))
      effects_.emplace_back(e);
}

}  // namespace fp
