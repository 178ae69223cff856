/*
 * Shows one backdrop and hides the others at creation; blockOf turns the stored level into the
 * index that onCreate compares with each block's.
 */
#include "props/LevelBackdrop.h"

#include "core/GameData.h"
#include "platform/data/ComponentType.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneUtil.h"

namespace fp {

void LevelBackdrop::describe(ComponentType<LevelBackdrop>& t) {
  t.field("blocks", &LevelBackdrop::blocks).field("firstLevels", &LevelBackdrop::firstLevels);
}

std::size_t LevelBackdrop::blockOf(int level, const std::vector<int>& firstLevels) {
  std::size_t block = 0;
  // With first levels 1, 11 and 21, level 15 reaches 1 and 11 but not 21, giving block 1.
  for (std::size_t i = 0; i < firstLevels.size(); ++i)
    if (level >= firstLevels[i]) block = i;
  return block;
}

void LevelBackdrop::onCreate() {
  if (blocks.size() != firstLevels.size())
    log::warn("LevelBackdrop on '{}': {} blocks but {} first levels", gameObject().name(), blocks.size(),
              firstLevels.size());
  const std::size_t shown = blockOf(GameData::GetSelectedLevel(), firstLevels);
  // With three blocks but two first levels, the third block stays hidden.
  for (std::size_t i = 0; i < blocks.size(); ++i) setShown(blocks[i], i == shown);
}

}  // namespace fp
