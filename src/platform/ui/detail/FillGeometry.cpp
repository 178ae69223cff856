#include "platform/ui/detail/FillGeometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace fp::detail {
namespace {

FillPiece sub(const ScreenRect& r, glm::vec4 uv, float u0, float v0, float u1, float v1) {
  FillPiece p;
  p.rect = {r.x + u0 * r.w, r.y + v0 * r.h, (u1 - u0) * r.w, (v1 - v0) * r.h};
  p.uv = {uv.x + (uv.z - uv.x) * u0, uv.y + (uv.w - uv.y) * v0, uv.x + (uv.z - uv.x) * u1,
          uv.y + (uv.w - uv.y) * v1};
  return p;
}

// Math frame for radial fills: centre at 0, x right, y up, both -1..1 across the rectangle.
glm::vec2 originDir(int origin) {
  switch (origin & 3) {
    case 0: return {0, -1};
    case 1: return {1, 0};
    case 2: return {0, 1};
    default: return {-1, 0};
  }
}
glm::vec2 rotate(glm::vec2 d, float rad) {
  const float c = std::cos(rad), s = std::sin(rad);
  return {d.x * c - d.y * s, d.x * s + d.y * c};
}
float cross(glm::vec2 a, glm::vec2 b) { return a.x * b.y - a.y * b.x; }

// A counter-clockwise wedge from `a` through at most half a turn.
struct Wedge {
  glm::vec2 a, b;
};

// Wedges (each at most 180 degrees) making up the swept sector.
std::vector<Wedge> wedges(const FillSpec& s) {
  const float sweep = std::clamp(s.amount, 0.0f, 1.0f) * 2.0f * std::numbers::pi_v<float>;
  std::vector<Wedge> out;
  if (sweep <= 0.0f) return out;
  // A clockwise sweep from d0 is the counter-clockwise sweep that ends at d0.
  const glm::vec2 d0 = originDir(s.origin);
  const glm::vec2 start = s.clockwise ? rotate(d0, -sweep) : d0;
  const float half = std::numbers::pi_v<float>;
  if (sweep <= half) {
    out.push_back({start, rotate(start, sweep)});
  } else {
    const glm::vec2 mid = rotate(start, half);
    out.push_back({start, mid});
    out.push_back({mid, rotate(start, sweep)});
  }
  return out;
}

bool inWedge(const Wedge& w, glm::vec2 p) {
  constexpr float eps = 1e-6f;
  return cross(w.a, p) >= -eps && cross(p, w.b) >= -eps;
}

// The x interval of the line y = py inside the half plane cross(d, p) >= 0 (sign +1) or
// cross(p, d) >= 0 (sign -1), intersected with [lo, hi].
void clipHalfPlane(glm::vec2 d, float sign, float py, float& lo, float& hi) {
  // sign * (d.x * py - d.y * x) >= 0
  const float k = -sign * d.y;  // coefficient of x
  const float c = sign * d.x * py;
  if (std::abs(k) < 1e-9f) {
    if (c < -1e-6f) hi = lo - 1;  // empty
    return;
  }
  const float x0 = -c / k;
  if (k > 0)
    lo = std::max(lo, x0);
  else
    hi = std::min(hi, x0);
}

}  // namespace

bool fillCovers(const FillSpec& s, float u, float v) {
  const float a = std::clamp(s.amount, 0.0f, 1.0f);
  switch (s.kind) {
    case FillKind::Horizontal: return s.origin == 1 ? u >= 1 - a : u <= a;
    case FillKind::Vertical: return s.origin == 1 ? v <= a : v >= 1 - a;
    case FillKind::Radial360: {
      if (a >= 1.0f) return true;
      const glm::vec2 p{u * 2 - 1, 1 - v * 2};
      for (const Wedge& w : wedges(s))
        if (inWedge(w, p)) return true;
      return false;
    }
  }
  return false;
}

std::vector<FillPiece> fillPieces(const ScreenRect& r, glm::vec4 uv, const FillSpec& s, int maxRows) {
  const float a = std::clamp(s.amount, 0.0f, 1.0f);
  std::vector<FillPiece> out;
  if (a <= 0.0f || r.w <= 0 || r.h <= 0) return out;
  switch (s.kind) {
    case FillKind::Horizontal:
      out.push_back(s.origin == 1 ? sub(r, uv, 1 - a, 0, 1, 1) : sub(r, uv, 0, 0, a, 1));
      return out;
    case FillKind::Vertical:
      out.push_back(s.origin == 1 ? sub(r, uv, 0, 0, 1, a) : sub(r, uv, 0, 1 - a, 1, 1));
      return out;
    case FillKind::Radial360: break;
  }
  if (a >= 1.0f) {
    out.push_back(sub(r, uv, 0, 0, 1, 1));
    return out;
  }
  const int rows = std::clamp(static_cast<int>(std::ceil(r.h)), 1, std::max(1, maxRows));
  const std::vector<Wedge> ws = wedges(s);
  for (int i = 0; i < rows; ++i) {
    const float v0 = static_cast<float>(i) / rows, v1 = static_cast<float>(i + 1) / rows;
    const float py = 1 - (v0 + v1);  // the row's centre line in the math frame
    for (const Wedge& w : ws) {
      float lo = -1, hi = 1;
      clipHalfPlane(w.a, 1, py, lo, hi);
      clipHalfPlane(w.b, -1, py, lo, hi);
      if (hi - lo <= 1e-6f) continue;
      out.push_back(sub(r, uv, (lo + 1) * 0.5f, v0, (hi + 1) * 0.5f, v1));
    }
  }
  return out;
}

}  // namespace fp::detail
