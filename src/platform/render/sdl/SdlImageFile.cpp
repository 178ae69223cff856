/*
 * Loads a picture file through SDL_image and turns the surface into tightly packed RGBA bytes. An
 * empty image stands for a failed conversion, which readImageFile reports as false with SDL's
 * error text.
 */
#include <SDL_image.h>

#include <algorithm>

#include "platform/render/detail/ImageFile.h"
#include "platform/render/sdl/SurfacePixels.h"

namespace fp::sdl {

PixelImage pixelsOf(SDL_Surface* surface) {
  PixelImage image;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
  if (!rgba) return image;
  image.width = rgba->w;
  image.height = rgba->h;
  image.rgba.resize(static_cast<size_t>(image.width) * image.height * 4);
  SDL_LockSurface(rgba);
  const size_t row = static_cast<size_t>(image.width) * 4;
  // Rows are copied one by one because the surface's pitch may exceed its pixel bytes: at width 3,
  // each row gives 12 bytes and any padding is left behind.
  for (int y = 0; y < image.height; ++y)
    std::copy_n(static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch, row,
                image.rgba.data() + y * row);
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return image;
}

}  // namespace fp::sdl

namespace fp::detail {

bool readImageFile(const std::string& file, PixelImage& image, std::string& why) {
  SDL_Surface* surface = IMG_Load(file.c_str());
  if (!surface) {
    why = IMG_GetError();
    return false;
  }
  image = sdl::pixelsOf(surface);
  SDL_FreeSurface(surface);
  if (image.empty()) why = SDL_GetError();
  return !image.empty();
}

void imageReaderThreadEnds() { SDL_TLSCleanup(); }

}  // namespace fp::detail
