#pragma once
// The part of an image's rectangle that a fill amount shows, as screen quads with their texture
// coordinates. Horizontal and vertical fills give one quad; a radial fill gives thin rows that
// follow the swept sector (one or two spans per row).

#include <vector>

#include "platform/ui/ScreenRect.h"

namespace fp::detail {

enum class FillKind { Horizontal, Vertical, Radial360 };

struct FillSpec {
  FillKind kind = FillKind::Horizontal;
  float amount = 1.0f;  // clamped to 0..1
  // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial: 0 bottom, 1 right, 2 top,
  // 3 left (where the sweep starts).
  int origin = 0;
  bool clockwise = true;  // radial only
};

struct FillPiece {
  ScreenRect rect;
  glm::vec4 uv;  // as UiQuad::uv
};

// `uv` is the texture area of the whole rectangle. At most `maxRows` rows for radial fills.
std::vector<FillPiece> fillPieces(const ScreenRect& rect, glm::vec4 uv, const FillSpec& spec,
                                  int maxRows = 256);

// True when the point at (u, v) of the rectangle (0..1 from the top left) is inside the fill.
bool fillCovers(const FillSpec& spec, float u, float v);

}  // namespace fp::detail
