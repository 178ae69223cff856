#pragma once
// PNG and JPEG pictures from memory, told apart by their first bytes only.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace fp::net::detail {

struct DecodedImage {
  std::vector<std::uint8_t> rgba;  // rows from the top
  int width = 0, height = 0;
  std::string error;  // empty = decoded
};

// Refuses anything but PNG or JPEG, and pictures wider or taller than maxSide, before decoding.
DecodedImage decodeImage(std::string_view bytes, int maxSide);

}  // namespace fp::net::detail
