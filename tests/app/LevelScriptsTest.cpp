// The scripts the solver found for each level (tests/levels/), replayed from a fresh start: a
// level that changes and no longer wins or loses by its script says so here, naming the file.
// scripts/solve-levels.sh writes them again.
#include <gtest/gtest.h>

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

}  // namespace
}  // namespace fp::test
