#pragma once
// Pictures read from files (PNG, JPEG and SVG) by the target's image backend (render/sdl/).

#include <string>

#include "platform/render/PixelImage.h"

namespace fp::detail {

// Straight-alpha RGBA, rows from the top; false with the reason in `why`.
bool readImageFile(const std::string& file, PixelImage& image, std::string& why);

// Called by a thread of our own that read pictures, as it ends: frees what the backend kept for
// that thread (SDL keeps its error text per thread, and only its own threads free it).
void imageReaderThreadEnds();

}  // namespace fp::detail
