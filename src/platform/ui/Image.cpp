/*
 * Turns an image's picture and rectangle into quads: one for a simple image, one per piece from
 * fillPieces() for a filled one. The texture is resolved first because keeping the aspect needs
 * its size, and a fill then covers the fitted rectangle, not the full one.
 */
#include "platform/ui/Image.h"

#include <algorithm>

#include "platform/ui/detail/FillGeometry.h"
#include "platform/ui/detail/UiTextures.h"

namespace fp {

void Image::setFillAmount(float amount) { fillAmount = std::clamp(amount, 0.0f, 1.0f); }

const Texture* Image::resolved(UiPass& list) const {
  if (texture) return texture.get();
  if (sprite.empty()) return nullptr;
  std::shared_ptr<const Texture> t = detail::loadUiTexture(sprite);
  // Quads hold a bare pointer, so the pass shares ownership to keep the texture alive after this
  // local goes.
  if (t) list.keepAlive.push_back(t);
  return t.get();
}

void Image::onCreate() {
  if (!texture && !sprite.empty()) detail::prefetchUiTexture(sprite);
}

void Image::draw(UiPass& list, const ScreenRect& full, float) const {
  const Texture* tex = resolved(list);
  ScreenRect rect = full;
  if (preserveAspect && tex) {
    const glm::vec2 size = detail::textureSize(*tex);
    if (size.x > 0 && size.y > 0 && rect.w > 0 && rect.h > 0) {
      // A 200x100 picture in a 300x300 rectangle gets min(1.5, 3) = 1.5, so 300x150, moved down 75
      // to centre it.
      const float s = std::min(rect.w / size.x, rect.h / size.y);
      const float w = size.x * s, h = size.y * s;
      rect = {rect.x + (rect.w - w) * 0.5f, rect.y + (rect.h - h) * 0.5f, w, h};
    }
  }
  const Color c = drawColor();
  if (type == ImageType::Simple) {
    list.quads.push_back({tex, rect, c, {0, 0, 1, 1}, this});
    return;
  }
  detail::FillSpec spec;
  spec.kind = fillMethod == FillMethod::Horizontal ? detail::FillKind::Horizontal
              : fillMethod == FillMethod::Vertical ? detail::FillKind::Vertical
                                                   : detail::FillKind::Radial360;
  spec.amount = fillAmount;
  spec.origin = fillOrigin;
  spec.clockwise = fillClockwise;
  for (const detail::FillPiece& p : detail::fillPieces(rect, {0, 0, 1, 1}, spec))
    list.quads.push_back({tex, p.rect, c, p.uv, this});
}

}  // namespace fp
