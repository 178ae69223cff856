#include "platform/ui/Text.h"

#include <SDL_ttf.h>

#include <cmath>

#include "platform/ui/sdl/FontCache.h"
#include "platform/ui/detail/UiTextures.h"

namespace fp {
namespace {
int column(TextAnchor a) { return static_cast<int>(a) % 3; }  // 0 left, 1 centre, 2 right
int row(TextAnchor a) { return static_cast<int>(a) / 3; }     // 0 upper, 1 middle, 2 lower
}  // namespace

glm::vec2 Text::measure(float pxPerDesignPx) const {
  const int px = static_cast<int>(std::lround(fontSize * pxPerDesignPx));
  TTF_Font* f = detail::font(font, px, bold);
  if (!f || text.empty()) return {0.0f, 0.0f};
  int w = 0, h = 0;
  if (TTF_SizeUTF8(f, text.c_str(), &w, &h) != 0) return {0.0f, 0.0f};
  return {static_cast<float>(w), static_cast<float>(h)};
}

void Text::draw(UiPass& list, const ScreenRect& rect, float scaleFactor) const {
  if (text.empty()) return;
  const int px = static_cast<int>(std::lround(fontSize * scaleFactor));
  const int wrap = std::max(1, static_cast<int>(rect.w));
  Rendered& c = cache_;
  if (!c.texture || c.text != text || c.font != font || c.px != px || c.wrap != wrap ||
      c.bold != bold || c.alignment != alignment) {
    c = Rendered{text, font, px, wrap, bold, alignment, nullptr, {0.0f, 0.0f}};
    if (TTF_Font* f = detail::font(font, px, bold)) {
      TTF_SetFontWrappedAlign(f, column(alignment) == 0   ? TTF_WRAPPED_ALIGN_LEFT
                                 : column(alignment) == 1 ? TTF_WRAPPED_ALIGN_CENTER
                                                          : TTF_WRAPPED_ALIGN_RIGHT);
      // White, so the colour (and its fades) tint it at draw time.
      if (SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), {255, 255, 255, 255}, wrap)) {
        c.size = {static_cast<float>(s->w), static_cast<float>(s->h)};
        c.texture = detail::textureFromSurface(s);
        SDL_FreeSurface(s);
      }
    }
  }
  if (!c.texture) return;
  const float x = rect.x + (rect.w - c.size.x) * 0.5f * column(alignment);
  const float y = rect.y + (rect.h - c.size.y) * 0.5f * row(alignment);
  list.keepAlive.push_back(c.texture);
  list.quads.push_back({c.texture.get(), {std::round(x), std::round(y), c.size.x, c.size.y}, drawColor(), {0, 0, 1, 1}, this});
}

}  // namespace fp
