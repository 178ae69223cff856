// The scripts the solver found for each level (tests/levels/), replayed from a fresh start: a
// level that changes and no longer wins or loses by its script says so here, naming the file.
// scripts/solve-levels.sh writes them again.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "RunFrostpin.h"
#include "flow/GameManager.h"

namespace fp::test {
namespace {

TEST(LevelScripts, EveryLevelHasAFile) {
  const auto levels = readLevelScripts();
  ASSERT_EQ(levels.size(), static_cast<size_t>(GameManager::kLevelCount));
  for (size_t i = 0; i < levels.size(); ++i) EXPECT_EQ(levels[i].level, static_cast<int>(i) + 1) << levels[i].file;
}

TEST(LevelScripts, EveryLevelStillWinsByItsScript) {
  for (const LevelScripts& l : readLevelScripts()) {
    Frostpin fp;
    const RunResult r = fp.run(levelRun(l, l.win));
    const nlohmann::json s = r.state();
    EXPECT_TRUE(r.exitCode == 0 && showsPage(s, "LevelComplete") && s["prefs"]["selectedLevel"] == l.level + 1)
        << "level " << l.level << " no longer wins by its script in " << l.file.string() << ": " << l.win
        << "\nexit " << r.exitCode << ", state " << s.dump() << "\n" << r.err;
  }
}

TEST(LevelScripts, EveryLevelStillLosesByItsScript) {
  for (const LevelScripts& l : readLevelScripts()) {
    Frostpin fp;
    const RunResult r = fp.run(levelRun(l, l.loss));
    const nlohmann::json s = r.state();
    EXPECT_TRUE(r.exitCode == 0 && showsPage(s, "LevelFailed") && !showsPage(s, "LevelComplete") &&
                s["prefs"]["selectedLevel"] == l.level)
        << "level " << l.level << " no longer loses by its script in " << l.file.string() << ": " << l.loss
        << "\nexit " << r.exitCode << ", state " << s.dump() << "\n" << r.err;
  }
}

// The kept win is a way to win, not a lucky throw: it wins on 20 seeds (the liquid's jitter, the
// coin bursts and the camera shake all follow the seed), given a few seconds more than seed 1's
// win took to open its page. One test a level, so they run side by side.
class KeptWinOnSeeds : public ::testing::TestWithParam<int> {};

TEST_P(KeptWinOnSeeds, WinsOnTwentySeeds) {
  const int level = GetParam();
  const auto levels = readLevelScripts();
  const auto it = std::find_if(levels.begin(), levels.end(), [&](const LevelScripts& l) { return l.level == level; });
  ASSERT_NE(it, levels.end()) << "no kept scripts for level " << level;
  std::vector<int> lost;
  for (int seed = 1; seed <= 20; ++seed) {
    LevelScripts l = *it;
    l.seed = std::to_string(seed);
    Frostpin fp;
    const RunResult r = fp.run(levelRun(l, l.win + "; wait 4"));
    const nlohmann::json s = r.state();
    if (!(r.exitCode == 0 && showsPage(s, "LevelComplete") && !showsPage(s, "LevelFailed"))) lost.push_back(seed);
  }
  EXPECT_TRUE(lost.empty()) << "level " << level << "'s kept win (" << it->file.string() << ") does not win on seeds "
                            << ::testing::PrintToString(lost) << ": " << it->win;
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, KeptWinOnSeeds, ::testing::Range(1, GameManager::kLevelCount + 1),
                         [](const ::testing::TestParamInfo<int>& i) { return "level" + std::to_string(i.param); });

}  // namespace
}  // namespace fp::test
