// The scripts the solver found for each level (tests/levels/), replayed from a fresh start: a
// level that changes and no longer wins or loses by its script says so here, naming the file.
// scripts/solve-levels.sh writes them again.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <spdlog/fmt/fmt.h>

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

// The seeds of 1..20 on which the level's kept win, begun `later` seconds after the kept script
// begins it, does not win (given a few seconds more than seed 1's win took to open its page).
std::vector<int> seedsTheKeptWinLoses(int level, double later, std::string& played) {
  const auto levels = readLevelScripts();
  const auto it = std::find_if(levels.begin(), levels.end(), [&](const LevelScripts& l) { return l.level == level; });
  if (it == levels.end()) {
    ADD_FAILURE() << "no kept scripts for level " << level;
    return {};
  }
  std::string win = it->win;
  if (later > 0) {
    // The first step is the wait before the first action.
    const size_t end = win.find(';');
    EXPECT_EQ(win.rfind("wait ", 0), 0u) << win;
    win = fmt::format("wait {:g}{}", std::stod(win.substr(5, end - 5)) + later, win.substr(end));
  }
  played = it->file.string() + ": " + win;
  std::vector<int> lost;
  for (int seed = 1; seed <= 20; ++seed) {
    LevelScripts l = *it;
    l.seed = std::to_string(seed);
    Frostpin fp;
    const RunResult r = fp.run(levelRun(l, win + "; wait 4"));
    const nlohmann::json s = r.state();
    if (!(r.exitCode == 0 && showsPage(s, "LevelComplete") && !showsPage(s, "LevelFailed"))) lost.push_back(seed);
  }
  return lost;
}

// The kept win is a way to win, not a lucky throw: it wins on 20 seeds (the liquid's jitter, the
// coin bursts and the camera shake all follow the seed). One test a level, so they run side by side.
class KeptWinOnSeeds : public ::testing::TestWithParam<int> {};

TEST_P(KeptWinOnSeeds, WinsOnTwentySeeds) {
  std::string played;
  const std::vector<int> lost = seedsTheKeptWinLoses(GetParam(), 0, played);
  EXPECT_TRUE(lost.empty()) << "level " << GetParam() << "'s kept win does not win on seeds "
                            << ::testing::PrintToString(lost) << ": " << played;
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, KeptWinOnSeeds, ::testing::Range(1, GameManager::kLevelCount + 1),
                         [](const ::testing::TestParamInfo<int>& i) { return "level" + std::to_string(i.param); });

// On the levels that poured balls decide, the balls settle in their tanks a little differently
// with every second the player waits, and so pour differently: a player who waits is not
// punished by chance. Begun 2 s later, the kept win still wins on the 20 seeds.
class KeptWinStartedLate : public ::testing::TestWithParam<int> {};

TEST_P(KeptWinStartedLate, WinsOnTwentySeeds) {
  std::string played;
  const std::vector<int> lost = seedsTheKeptWinLoses(GetParam(), 2.0, played);
  EXPECT_TRUE(lost.empty()) << "level " << GetParam() << "'s kept win begun 2 s later does not win on seeds "
                            << ::testing::PrintToString(lost) << ": " << played;
}

INSTANTIATE_TEST_SUITE_P(PouredLevels, KeptWinStartedLate, ::testing::Values(5, 13, 15, 25, 31, 35),
                         [](const ::testing::TestParamInfo<int>& i) { return "level" + std::to_string(i.param); });

}  // namespace
}  // namespace fp::test
