#pragma once
// The way a spider crawls to a character: over the level's surfaces (floors, walls, ledges, pins),
// round what stands between, never through it. A search on a grid of kCell squares over the
// world as `solid` reads it; a square is open when nothing solid lies within kClearance of its
// centre and no step from one square to the next crosses a solid thing. Squares near a surface
// (within kNear) cost little, open air costs kAirCost times as much, so the spider keeps to
// surfaces and crosses air only for a short drop or gap.

#include <functional>
#include <vector>

#include <glm/glm.hpp>

namespace fp {

struct CrawlPath {
  static constexpr float kCell = 0.2f;
  static constexpr float kClearance = 0.2f;
  static constexpr float kNear = 0.7f;
  static constexpr float kAirCost = 4.0f;
  static constexpr float kMargin = 4.0f;  // how far the search may stray past the two ends
  // A way more than this many times the straight distance (plus kDetour) is no way a player
  // would believe in the moment a spider has.
  static constexpr float kLongest = 3.0f;
  static constexpr float kDetour = 4.0f;

  // Points from `from` (first) to where the spider stops, `reach` from `target`. Only `from`
  // when it is within reach already; empty when there is no way.
  static std::vector<glm::vec2> find(glm::vec2 from, glm::vec2 target, float reach,
                                     const std::function<bool(glm::vec2)>& solid);
  // The length of a path of points.
  static float length(const std::vector<glm::vec2>& path);
  // The point at `distance` along it (its ends outside [0, length]).
  static glm::vec2 at(const std::vector<glm::vec2>& path, float distance);
};

}  // namespace fp
