/*
 * Looks up single pixels of an in-memory RGBA image and saves the whole image as a PNG, logging a
 * failure.
 */
#include "platform/render/Image.h"

#include <stb/stb_image_write.h>

#include "platform/log/Log.h"

namespace fp {

std::array<std::uint8_t, 4> Image::at(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height || empty()) return {0, 0, 0, 0};
  // Four bytes a pixel: in an image 10 wide, (2, 1) starts at byte (1 * 10 + 2) * 4 = 48.
  const size_t i = (static_cast<size_t>(y) * width + x) * 4;
  return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
}

bool Image::writePng(const std::string& path) const {
  if (empty()) {
    log::warn("render: no pixels to write to '{}'", path);
    return false;
  }
  stbi_write_png_compression_level = 3;  // fast: screenshots are for looking at
  if (!stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4)) {
    log::warn("render: cannot write the PNG '{}'", path);
    return false;
  }
  return true;
}

}  // namespace fp
