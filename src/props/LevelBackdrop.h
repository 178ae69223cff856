#pragma once
// The place behind the levels, one per block of levels (an ice cave, a lava cavern, a mine):
// `blocks[i]` is shown for the levels from `firstLevels[i]` up to the next block's first level,
// the others hidden. It is chosen once, from the stored level, when the scene starts: every
// level, retry or skip loads the game scene again, and a won level keeps its place behind the
// level-complete page though the stored level has moved on.
//
// The blocks are for the eye only (pictures and particles, nothing a level touches), and stay
// the same through a run, so the world a level plays in is the same in every block.

#include <cstddef>
#include <vector>

#include "platform/scene/Component.h"

namespace fp {

template <class T> class ComponentType;

class LevelBackdrop : public Component {
 public:
  std::vector<GameObject*> blocks;
  std::vector<int> firstLevels;  // one per block, rising

  static void describe(ComponentType<LevelBackdrop>& t);

  // The block of `level`: the last one whose first level it has reached, the first block for a
  // level below them all (and for no blocks at all).
  static std::size_t blockOf(int level, const std::vector<int>& firstLevels);

  void onCreate() override;
};

}  // namespace fp
