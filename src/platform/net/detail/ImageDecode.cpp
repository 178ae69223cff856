/*
 * Turns the bytes of a PNG or JPEG into RGBA pixels through stb_image, or returns a reason in
 * error with no pixels.
 */
#include "platform/net/detail/ImageDecode.h"

#include <spdlog/fmt/fmt.h>
#include <stb_image.h>

#include <climits>

namespace fp::net::detail {
namespace {

// substr() stops at the end of the input, so bytes shorter than the magic simply compare unequal.
bool startsWith(std::string_view bytes, std::string_view magic) { return bytes.substr(0, magic.size()) == magic; }

}  // namespace

DecodedImage decodeImage(std::string_view bytes, int maxSide) {
  DecodedImage out;
  const bool png = startsWith(bytes, std::string_view("\x89PNG\r\n\x1a\n", 8));
  const bool jpeg = startsWith(bytes, std::string_view("\xff\xd8\xff", 3));
  if (!png && !jpeg) {
    out.error = "not a PNG or JPEG image";
    return out;
  }
  // stb_image takes the length as an int, so a larger size must not reach the cast below.
  if (bytes.size() > static_cast<size_t>(INT_MAX)) {
    out.error = "image too large";
    return out;
  }
  const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
  const int size = static_cast<int>(bytes.size());
  int w = 0, h = 0, channels = 0;
  // Reads the dimensions without decoding, so an oversized picture is refused before memory is
  // spent on its pixels.
  if (!stbi_info_from_memory(data, size, &w, &h, &channels)) {
    out.error = fmt::format("broken {} image: {}", png ? "PNG" : "JPEG", stbi_failure_reason());
    return out;
  }
  if (w > maxSide || h > maxSide) {
    out.error = fmt::format("image of {}x{} is over {}x{}", w, h, maxSide, maxSide);
    return out;
  }
  // The 4 asks for RGBA whatever the file holds; channels reports the file's own count.
  stbi_uc* px = stbi_load_from_memory(data, size, &w, &h, &channels, 4);
  if (!px) {
    out.error = fmt::format("broken {} image: {}", png ? "PNG" : "JPEG", stbi_failure_reason());
    return out;
  }
  out.rgba.assign(px, px + static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
  stbi_image_free(px);
  out.width = w;
  out.height = h;
  return out;
}

}  // namespace fp::net::detail
