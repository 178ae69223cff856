#pragma once
// Pixels in memory: RGBA, 8 bits a channel, rows from the top. Screenshots and pixel tests use it.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace fp {

struct PixelImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;  // width * height * 4 bytes, top row first

  bool empty() const { return rgba.empty(); }
  // The pixel at (x, y), y down; {0,0,0,0} outside the image.
  std::array<std::uint8_t, 4> at(int x, int y) const;
  // Writes a PNG; logs and returns false when the file cannot be written.
  bool writePng(const std::string& path) const;
};

}  // namespace fp
