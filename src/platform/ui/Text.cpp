/*
 * Measures a label and draws it from a cached texture. A draw compares the label's current inputs
 * with those the cache was made from, renders again on a difference or a missing texture, then
 * places the picture by the anchor and adds one quad to the pass.
 */
#include "platform/ui/Text.h"

#include <cmath>

#include "platform/ui/detail/TextRaster.h"
#include "platform/ui/detail/UiTextures.h"

namespace fp {
namespace {
// Both helpers rely on the enumerators running row by row: MiddleRight is 5, so column 2 and row
// 1.
int column(TextAnchor a) { return static_cast<int>(a) % 3; }  // 0 left, 1 centre, 2 right
int row(TextAnchor a) { return static_cast<int>(a) / 3; }     // 0 upper, 1 middle, 2 lower
}  // namespace

glm::vec2 Text::measure(float pxPerDesignPx) const {
  const int px = static_cast<int>(std::lround(fontSize * pxPerDesignPx));
  return detail::measureText(font, px, bold, text);
}

void Text::draw(UiPass& list, const ScreenRect& rect, float scaleFactor) const {
  if (text.empty()) return;
  const int px = static_cast<int>(std::lround(fontSize * scaleFactor));
  const int wrap = std::max(1, static_cast<int>(rect.w));
  Rendered& c = cache_;
  if (!c.texture || c.text != text || c.font != font || c.px != px || c.wrap != wrap ||
      c.bold != bold || c.alignment != alignment) {
    c = Rendered{text, font, px, wrap, bold, alignment, nullptr, {0.0f, 0.0f}};
    // White, so the colour (and its fades) tint it at draw time.
    const PixelImage img = detail::rasterText(font, px, bold, text, wrap, static_cast<detail::TextAlign>(column(alignment)));
    if (!img.empty()) {
      c.size = {static_cast<float>(img.width), static_cast<float>(img.height)};
      c.texture = detail::textureFromPixels(img);
    }
  }
  if (!c.texture) return;
  // Column 0, 1 or 2 takes that many halves of the free width: a 120 px picture in a 200 px
  // rectangle starts at 0, 40 or 80.
  const float x = rect.x + (rect.w - c.size.x) * 0.5f * column(alignment);
  const float y = rect.y + (rect.h - c.size.y) * 0.5f * row(alignment);
  // The quad holds a raw pointer, so the pass shares ownership in case the cache is rendered anew
  // before the pass is drawn.
  list.keepAlive.push_back(c.texture);
  list.quads.push_back({c.texture.get(), {std::round(x), std::round(y), c.size.x, c.size.y}, drawColor(), {0, 0, 1, 1}, this});
}

}  // namespace fp
