#pragma once
// Text drawn into pixels by the target's font backend (ui/sdl/). A font is a file under the
// assets folder, or "" for the default; bold is the font's own bold face or a synthesised one.

#include <string>

#include <glm/vec2.hpp>

#include "platform/render/PixelImage.h"

namespace fp::detail {

enum class TextAlign { Left, Centre, Right };

// The size in pixels of `text` on one line; (0, 0) when the font cannot be opened.
glm::vec2 measureText(const std::string& font, int px, bool bold, const std::string& text);
// `text` in white, wrapped at `wrapPx`, each line aligned; straight-alpha RGBA, rows from the
// top. Empty when the font cannot be opened or nothing can be drawn.
PixelImage rasterText(const std::string& font, int px, bool bold, const std::string& text, int wrapPx,
                      TextAlign align);

}  // namespace fp::detail
