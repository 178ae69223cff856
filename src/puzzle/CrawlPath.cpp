/*
 * Finds a crawling route with an A* search over a grid whose squares are sampled from `solid` only
 * when the search reaches them. CrawlPath::find first tries the straight line to the stopping
 * point, and searches only if that is blocked or leaves the surfaces. The squares found are traced
 * back from the goal, extended to the exact stop where possible, and thinned to a few corners by
 * simplify. A route that is too long is dropped. length and at then let a caller measure the route
 * and move along it by distance.
 */
#include "puzzle/CrawlPath.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <queue>
#include <tuple>

namespace fp {
namespace {

constexpr float kSampleStep = 0.05f;  // under the thinnest wall or pin a level has

// The four axis directions must stay first: open() tests only those, while nearSurface() and the
// search use all eight.
constexpr glm::vec2 kDirs[8] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, 1}, {1, -1}, {-1, 1}, {-1, -1}};

// The squares of the search, read from `solid` as the search reaches them.
class Grid {
 public:
  // Keeps a reference to `solid`, which must outlive the grid. With from.x = 0 and target.x = 3
  // the margin gives -4 to 7, so columns run from -20 to 35 and w_ is 56.
  Grid(glm::vec2 from, glm::vec2 target, const std::function<bool(glm::vec2)>& solid) : from_(from), solid_(solid) {
    const glm::vec2 lo = glm::min(from, target) - CrawlPath::kMargin;
    const glm::vec2 hi = glm::max(from, target) + CrawlPath::kMargin;
    // The grid runs through `from`, so the spider starts on a square's centre.
    i0_ = static_cast<int>(std::floor((lo.x - from.x) / CrawlPath::kCell));
    j0_ = static_cast<int>(std::floor((lo.y - from.y) / CrawlPath::kCell));
    w_ = static_cast<int>(std::ceil((hi.x - from.x) / CrawlPath::kCell)) - i0_ + 1;
    h_ = static_cast<int>(std::ceil((hi.y - from.y) / CrawlPath::kCell)) - j0_ + 1;
    open_.assign(static_cast<size_t>(w_ * h_), kUnknown);
    near_.assign(static_cast<size_t>(w_ * h_), kUnknown);
  }

  int size() const { return w_ * h_; }
  int start() const { return index(0, 0); }
  // Columns and rows count from `from` and can be negative; subtracting i0_ and j0_ makes the
  // index start at 0. column() and row() undo this.
  int index(int i, int j) const { return (j - j0_) * w_ + (i - i0_); }
  bool inside(int i, int j) const { return i >= i0_ && i < i0_ + w_ && j >= j0_ && j < j0_ + h_; }
  int column(int n) const { return n % w_ + i0_; }
  int row(int n) const { return n / w_ + j0_; }
  glm::vec2 point(int n) const {
    return from_ + CrawlPath::kCell * glm::vec2(static_cast<float>(column(n)), static_cast<float>(row(n)));
  }
  // The square nearest a point, or -1 off the grid.
  int nearest(glm::vec2 p) const {
    const int i = static_cast<int>(std::lround((p.x - from_.x) / CrawlPath::kCell));
    const int j = static_cast<int>(std::lround((p.y - from_.y) / CrawlPath::kCell));
    return inside(i, j) ? index(i, j) : -1;
  }

  bool solid(glm::vec2 p) const { return solid_(p); }

  // Samples the centre and four points kClearance away along the axes, then remembers the answer,
  // as `solid` may be asked about the same square from several neighbours.
  bool open(int n) {
    std::int8_t& v = open_[static_cast<size_t>(n)];
    if (v == kUnknown) {
      const glm::vec2 p = point(n);
      bool free = !solid_(p);
      for (int d = 0; free && d < 4; ++d) free = !solid_(p + CrawlPath::kClearance * kDirs[d]);
      v = free ? 1 : 0;
    }
    return v == 1;
  }

  // Looks in eight directions at 0.35 and 0.7. The directions are normalized so that diagonals
  // reach no further than the axes.
  bool nearSurface(int n) {
    std::int8_t& v = near_[static_cast<size_t>(n)];
    if (v == kUnknown) {
      const glm::vec2 p = point(n);
      bool found = false;
      for (int d = 0; !found && d < 8; ++d) {
        const glm::vec2 dir = glm::normalize(kDirs[d]);
        found = solid_(p + 0.5f * CrawlPath::kNear * dir) || solid_(p + CrawlPath::kNear * dir);
      }
      v = found ? 1 : 0;
    }
    return v == 1;
  }

  // Nothing solid on the segment (its start left out: a spider may start inside its perch).
  bool clear(glm::vec2 a, glm::vec2 b) const {
    const float len = glm::length(b - a);
    // Rounding up keeps samples at most kSampleStep apart: a segment of 0.12 gets 3 steps of 0.04.
    // The end point is tested too.
    const int steps = std::max(1, static_cast<int>(std::ceil(len / kSampleStep)));
    for (int s = 1; s <= steps; ++s)
      if (solid_(glm::mix(a, b, static_cast<float>(s) / static_cast<float>(steps)))) return false;
    return true;
  }

  // A straight cut the path may take in place of its squares: clear, through open squares, and
  // kept to the surfaces where either end is on one.
  bool shortcut(glm::vec2 a, glm::vec2 b) {
    if (!clear(a, b)) return false;
    const int na = nearest(a), nb = nearest(b);
    // One end on a surface is enough to bind the whole cut to surfaces; otherwise smoothing would
    // replace a cheap crawl along a wall by a leap through the air.
    const bool onSurface = (na >= 0 && nearSurface(na)) || (nb >= 0 && nearSurface(nb));
    const float len = glm::length(b - a);
    const int steps = std::max(1, static_cast<int>(std::ceil(len / kSampleStep)));
    for (int s = 1; s < steps; ++s) {
      const int n = nearest(glm::mix(a, b, static_cast<float>(s) / static_cast<float>(steps)));
      // The start square is exempt from the open test, since the spider's perch may block it.
      if (n < 0 || (n != start() && !open(n)) || (onSurface && !nearSurface(n))) return false;
    }
    return true;
  }

 private:
  static constexpr std::int8_t kUnknown = -1;
  glm::vec2 from_;
  const std::function<bool(glm::vec2)>& solid_;
  int i0_ = 0, j0_ = 0, w_ = 0, h_ = 0;
  std::vector<std::int8_t> open_, near_;
};

// From each kept point, reaches forward until the first shortcut that fails, then continues from
// there. The next point is taken untested, because the search or the final stop check has already
// cleared that step. The path must not be empty.
std::vector<glm::vec2> simplify(Grid& grid, const std::vector<glm::vec2>& path) {
  std::vector<glm::vec2> out{path.front()};
  for (size_t i = 0; i + 1 < path.size();) {
    size_t j = i + 1;
    while (j + 1 < path.size() && grid.shortcut(path[i], path[j + 1])) ++j;
    out.push_back(path[j]);
    i = j;
  }
  return out;
}

}  // namespace

std::vector<glm::vec2> CrawlPath::find(glm::vec2 from, glm::vec2 target, float reach,
                                       const std::function<bool(glm::vec2)>& solid) {
  const float straight = glm::length(from - target) - reach;
  if (straight <= 0.0f) return {from};
  Grid grid(from, target, solid);

  // Where a square ends the way: the spider's stop, `reach` from the target on the square's side.
  auto stopFrom = [&](glm::vec2 p) { return target + glm::normalize(p - target) * reach; };
  const glm::vec2 direct = stopFrom(from);
  if (!grid.solid(direct) && grid.shortcut(from, direct)) return {from, direct};

  const auto n = static_cast<size_t>(grid.size());
  std::vector<float> cost(n, std::numeric_limits<float>::infinity());
  std::vector<int> prev(n, -1);
  std::vector<bool> done(n, false);
  // Cost, then the order of arrival: ties break the same way every run.
  using Entry = std::tuple<float, int, int>;
  std::priority_queue<Entry, std::vector<Entry>, std::greater<>> queue;
  // Straight distance left, priced as if all on surfaces. It never drops by more than a step
  // costs, so a finished square need not be reopened.
  auto estimate = [&](int m) { return std::max(0.0f, glm::length(grid.point(m) - target) - reach); };
  int arrivals = 0;
  const int start = grid.start();
  cost[static_cast<size_t>(start)] = 0.0f;
  queue.emplace(estimate(start), arrivals++, start);
  int goal = -1;
  while (!queue.empty()) {
    const int m = std::get<2>(queue.top());
    queue.pop();
    // A square whose cost improves is queued again without removing its older entry; the leftovers
    // are skipped here.
    if (done[static_cast<size_t>(m)]) continue;
    done[static_cast<size_t>(m)] = true;
    const glm::vec2 p = grid.point(m);
    // Square centres seldom lie exactly at `reach`, so one cell of slack is allowed.
    if (m != start && glm::length(p - target) <= reach + kCell) {
      goal = m;
      break;
    }
    const int i = grid.column(m), j = grid.row(m);
    for (const glm::vec2 d : kDirs) {
      const int ni = i + static_cast<int>(d.x), nj = j + static_cast<int>(d.y);
      if (!grid.inside(ni, nj)) continue;
      const int k = grid.index(ni, nj);
      if (done[static_cast<size_t>(k)] || !grid.open(k)) continue;
      const glm::vec2 q = grid.point(k);
      // The square entered sets the price: a diagonal step costs about 0.28 near a surface and
      // 1.13 in open air.
      const float step = glm::length(q - p) * (grid.nearSurface(k) ? 1.0f : kAirCost);
      const float c = cost[static_cast<size_t>(m)] + step;
      // The segment test comes last because it samples `solid` repeatedly.
      if (c >= cost[static_cast<size_t>(k)] || !grid.clear(p, q)) continue;
      cost[static_cast<size_t>(k)] = c;
      prev[static_cast<size_t>(k)] = m;
      queue.emplace(c + estimate(k), arrivals++, k);
    }
  }
  if (goal < 0) return {};

  std::vector<glm::vec2> squares;
  // The start keeps prev -1, which ends the walk back.
  for (int m = goal; m >= 0; m = prev[static_cast<size_t>(m)]) squares.push_back(grid.point(m));
  std::reverse(squares.begin(), squares.end());
  squares.front() = from;
  // If the exact stop is solid or cut off, the path ends at the goal square, up to one cell short.
  if (const glm::vec2 stop = stopFrom(squares.back()); !grid.solid(stop) && grid.clear(squares.back(), stop))
    squares.push_back(stop);
  std::vector<glm::vec2> path = simplify(grid, squares);
  // With 2 units of straight way, a path longer than 3 x 2 + 4 = 10 is refused.
  if (length(path) > kLongest * straight + kDetour) return {};
  return path;
}

float CrawlPath::length(const std::vector<glm::vec2>& path) {
  float len = 0.0f;
  for (size_t i = 1; i < path.size(); ++i) len += glm::length(path[i] - path[i - 1]);
  return len;
}

// On segments of 2 and 3, distance 2.5 lands 0.5 into the second. Negative distances give the
// first point, an empty path gives the origin, and a zero-length segment returns its end instead
// of dividing by zero.
glm::vec2 CrawlPath::at(const std::vector<glm::vec2>& path, float distance) {
  if (path.empty()) return glm::vec2(0.0f);
  for (size_t i = 1; i < path.size(); ++i) {
    const float seg = glm::length(path[i] - path[i - 1]);
    if (distance <= seg) return seg > 0.0f ? glm::mix(path[i - 1], path[i], std::max(0.0f, distance) / seg) : path[i];
    distance -= seg;
  }
  return path.back();
}

}  // namespace fp
