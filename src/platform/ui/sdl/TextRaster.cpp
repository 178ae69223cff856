/*
 * Measures and renders text with SDL2_ttf, using fonts from the shared cache. Measuring treats the
 * text as one line, while rendering wraps and aligns it; a failure gives a zero size or an empty
 * image.
 */
#include "platform/ui/detail/TextRaster.h"

#include <SDL_ttf.h>

#include "platform/render/sdl/SurfacePixels.h"
#include "platform/ui/sdl/FontCache.h"

namespace fp::detail {

glm::vec2 measureText(const std::string& font, int px, bool bold, const std::string& text) {
  TTF_Font* f = detail::font(font, px, bold);
  if (!f || text.empty()) return {0.0f, 0.0f};
  int w = 0, h = 0;
  if (TTF_SizeUTF8(f, text.c_str(), &w, &h) != 0) return {0.0f, 0.0f};
  return {static_cast<float>(w), static_cast<float>(h)};
}

PixelImage rasterText(const std::string& font, int px, bool bold, const std::string& text, int wrapPx,
                      TextAlign align) {
  PixelImage img;
  TTF_Font* f = detail::font(font, px, bold);
  if (!f) return img;
  // Alignment is a setting of the font, which labels share, so it is set before each render;
  // otherwise the previous label's choice would remain.
  TTF_SetFontWrappedAlign(f, align == TextAlign::Left     ? TTF_WRAPPED_ALIGN_LEFT
                             : align == TextAlign::Centre ? TTF_WRAPPED_ALIGN_CENTER
                                                          : TTF_WRAPPED_ALIGN_RIGHT);
  SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), {255, 255, 255, 255}, wrapPx);
  if (!s) return img;
  img = sdl::pixelsOf(s);
  SDL_FreeSurface(s);
  return img;
}

}  // namespace fp::detail
