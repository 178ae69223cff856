#pragma once
// An SDL surface of any pixel format as straight-alpha RGBA rows from the top (pictures, text).

#include <SDL.h>

#include "platform/render/PixelImage.h"

namespace fp::sdl {

// Empty, with SDL's error set, when the surface cannot be converted.
PixelImage pixelsOf(SDL_Surface* surface);

}  // namespace fp::sdl
