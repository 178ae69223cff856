#pragma once
// Where a banner sits on the screen, and how big it is. Sizes are in density-independent points
// as the networks give them; on the 1080x1920 design frame one point is kDesignPxPerPoint px.

namespace fp {

enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center, CenterLeft, CenterRight };

struct AdSize {
  int width = 320;
  int height = 50;

  static constexpr AdSize Banner() { return {320, 50}; }
  static constexpr AdSize MediumRectangle() { return {300, 250}; }
};

inline constexpr float kDesignPxPerPoint = 3.0f;

}  // namespace fp
