/*
 * Looks up single pixels and saves the image as a PNG. The PNG is encoded into memory first and
 * then written in one go, so an encoding failure leaves the disk alone and each write step can be
 * checked.
 */
#include "platform/render/PixelImage.h"

#include <stb/stb_image_write.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/log/Log.h"

namespace fp {

std::array<std::uint8_t, 4> PixelImage::at(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height || empty()) return {0, 0, 0, 0};
  const size_t i = (static_cast<size_t>(y) * width + x) * 4;
  return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
}

bool PixelImage::writePng(const std::string& path) const {
  if (empty()) {
    log::warn("render: no pixels to write to '{}'", path);
    return false;
  }
  stbi_write_png_compression_level = 3;  // fast: screenshots are for looking at
  std::string png;
  // stb hands over the PNG in pieces, so each one is added to the string.
  const auto append = [](void* out, void* data, int size) {
    static_cast<std::string*>(out)->append(static_cast<const char*>(data), static_cast<size_t>(size));
  };
  if (!stbi_write_png_to_func(append, &png, width, height, 4, rgba.data(), width * 4)) {
    log::warn("render: cannot encode the PNG '{}'", path);
    return false;
  }
  // stb's own file writer checks neither its writes nor the close: a full disk passed for success.
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) {
    log::warn("render: cannot write the PNG '{}': {}", path, std::strerror(errno));
    return false;
  }
  const bool written = std::fwrite(png.data(), 1, png.size(), f) == png.size() && std::fflush(f) == 0;
  // The write's error is saved because fclose can change errno; when just the close fails, errno
  // is read afterwards.
  const int error = written ? 0 : errno;
  if (std::fclose(f) != 0 || !written) {
    log::warn("render: cannot write the PNG '{}': {}", path, std::strerror(error ? error : errno));
    // A partly written file is removed, so that it cannot pass for a finished screenshot.
    std::remove(path.c_str());
    return false;
  }
  return true;
}

}  // namespace fp
