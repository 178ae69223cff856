// The same level, seed and inputs give the same --state, down to the "world" digest of every
// transform: played again, with rendering or without, through the scene loads of the menu.
#include <gtest/gtest.h>

#include "RunFrostpin.h"

namespace fp::test {
namespace {

TEST(Determinism, EveryLevelPlayedTwiceWithTheSameSeedEndsInTheSameState) {
  for (const LevelScripts& l : readLevelScripts()) {
    Frostpin first, second;
    const RunResult a = first.run(levelRun(l, l.win));
    const RunResult b = second.run(levelRun(l, l.win));
    ASSERT_EQ(a.exitCode, 0) << l.file << "\n" << a.err;
    ASSERT_TRUE(a.state()["world"].is_string()) << a.out;
    EXPECT_EQ(a.state(), b.state()) << "level " << l.level << " played twice by " << l.win;
  }
}

// The physics steps on worker threads by default; the world must not notice how many. The
// levels with the most bodies in motion: boulders, stones, saws and carts.
TEST(Determinism, TheWorkerCountChangesNothing) {
  for (const LevelScripts& l : readLevelScripts()) {
    if (l.level != 3 && l.level != 6 && l.level != 8 && l.level != 11) continue;
    std::vector<std::string> serial = levelRun(l, l.win), pooled = serial;
    serial.insert(serial.end(), {"--workers", "1"});
    pooled.insert(pooled.end(), {"--workers", "4"});
    Frostpin a, b;
    const RunResult one = a.run(serial), four = b.run(pooled);
    ASSERT_EQ(one.exitCode, 0) << l.file << "\n" << one.err;
    EXPECT_NE(four.err.find("steps on 4 workers"), std::string::npos) << four.err;
    EXPECT_EQ(one.state(), four.state()) << "level " << l.level << " on 1 and on 4 workers";
  }
}

// The digest sees what moved: the same presses half a second apart end elsewhere.
TEST(Determinism, AnotherLineOfPlayEndsInAnotherWorld) {
  Frostpin fp;
  LevelScripts l{{}, 4, "1", "", ""};
  const std::string gate = "press WorldLevels/Level04/GateHolder/Gate", pin = "press WorldLevels/Level04/PinHolder/Pin";
  const auto a = fp.run(levelRun(l, "wait 1; " + gate + "; wait 0.5; " + pin + "; wait 5")).state();
  const auto b = fp.run(levelRun(l, "wait 1.5; " + gate + "; wait 0.5; " + pin + "; wait 4.5")).state();
  EXPECT_EQ(a["frames"], b["frames"]);
  EXPECT_NE(a["world"], b["world"]);
}

// Level 35's pour is drawn with a streak behind each moving ball, which only a drawn run makes:
// the streaks are for the eye and leave the game's state, its digest included, as it was.
TEST(Determinism, RenderingChangesNothingInTheGame) {
  const std::pair<const char*, const char*> plays[] = {
      {"5", "wait 1; press WorldLevels/Level05/PinHolderLeft/Pin; wait 2"},
      {"35", "wait 1; press WorldLevels/Level35/LockHolder/Pin; wait 0.5; press WorldLevels/Level35/WaterPin/Pin; "
             "wait 0.5; press WorldLevels/Level35/LongPin/Pin; wait 2"}};
  for (const auto& [level, script] : plays) {
    const std::vector<std::string> play = {"--fast", "--state", "--seed", "5", "--level", level, "--do", script};
    auto with = [&](std::vector<std::string> head) {
      head.insert(head.end(), play.begin(), play.end());
      Frostpin fp;
      return fp.run(head);
    };
    const RunResult drawn = with({"--headless"});
    const RunResult bare = with({"--headless", "--no-render"});
    ASSERT_EQ(drawn.exitCode, 0) << drawn.err;
    EXPECT_EQ(drawn.state(), bare.state()) << "level " << level;
  }
}

// Menu, level selection and the loading scene, whose load of the game scene takes as many frames
// as its work needs (never a slice of wall-clock time): the run ends in the level's intro, where
// a load one frame longer would leave everything elsewhere.
TEST(Determinism, ARunThroughTheMenuAndTheLoadingSceneRepeats) {
  const std::vector<std::string> args = {
      "--headless", "--no-render", "--fast", "--state", "--seed", "11", "--scene", "Menu", "--do",
      "wait 1.2; press Canvas/MainMenu/Levels; wait 1.5; press Canvas/LevelSelection/Grid/Level2; wait 1"};
  Frostpin first, second;
  const RunResult a = first.run(args), b = second.run(args);
  ASSERT_EQ(a.exitCode, 0) << a.err;
  EXPECT_EQ(a.state()["scene"], "InGame") << a.out;
  EXPECT_EQ(a.state()["prefs"]["selectedLevel"], 2) << a.out;
  EXPECT_EQ(a.state(), b.state());
}

}  // namespace
}  // namespace fp::test
