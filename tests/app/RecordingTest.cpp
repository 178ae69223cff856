// --record writes what a run was given; --replay plays it back into the same end.
#include <gtest/gtest.h>

#include <fstream>

#include "RunFrostpin.h"

namespace fp::test {
namespace {

// The two waits leave no events of their own in a recording; the single press leaves two, a down
// and an up.
const std::string kPress = "wait 1; press WorldLevels/Level05/PinHolderLeft/Pin; wait 3";

// Neither seed nor level is passed here, since both are read from the recording.
std::vector<std::string> replay(const std::filesystem::path& file) {
  return {"--headless", "--no-render", "--fast", "--state", "--replay", file.string()};
}

// A run at the real pace, whose frames each last what the machine gave them, as a player's do.
TEST(Recording, TwoReplaysOfARecordedGameEndInItsState) {
  Frostpin player;
  const auto file = player.dataDir() / "game.json";
  const RunResult played = player.run({"--headless", "--no-render", "--state", "--seed", "42", "--level", "5",
                                       "--record", file.string(), "--do", kPress});
  ASSERT_EQ(played.exitCode, 0) << played.err;
  // Each replay gets its own Frostpin, because a data folder keeps prefs between runs and the
  // played game's saves would otherwise carry over into the replay's state.
  Frostpin first, second;
  const RunResult a = first.run(replay(file)), b = second.run(replay(file));
  ASSERT_EQ(a.exitCode, 0) << a.err;
  // Comparing the replays with each other first tells a replay that varies from run to run apart
  // from one that is steady but differs from the played game.
  EXPECT_EQ(a.state(), b.state());
  EXPECT_EQ(a.state(), played.state());
}

TEST(Recording, TheFileHoldsTheSeedTheLevelAndEachEventWithItsFrame) {
  Frostpin fp;
  const auto file = fp.dataDir() / "game.json";
  const RunResult r = fp.run({"--headless", "--no-render", "--fast", "--state", "--seed", "7", "--level", "5",
                              "--record", file.string(), "--do", kPress});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  std::ifstream in(file);
  // With exceptions turned off, malformed text gives a discarded value, which the is_object check
  // turns into a plain test failure before any field is read.
  const nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
  ASSERT_TRUE(j.is_object());
  EXPECT_EQ(j["seed"], 7);
  EXPECT_EQ(j["level"], 5);
  EXPECT_EQ(j["frames"], r.state()["frames"]);
  // Under --fast every frame lasts the same, so one number stands for them all; at 1/60 s, the
  // one-second wait fills frames 0 to 59.
  EXPECT_FLOAT_EQ(j["frameSeconds"].get<float>(), 1.0f / 60);
  ASSERT_EQ(j["events"].size(), 2u);
  EXPECT_EQ(j["events"][0][0], 60);  // the press goes down after the wait of one second
  EXPECT_EQ(j["events"][0][1], "down");
  EXPECT_EQ(j["events"][1][0], 61);
  EXPECT_EQ(j["events"][1][1], "up");
}

TEST(Recording, BrokenRecordingsAreRefusedWithWhatIsWrong) {
  Frostpin fp;
  struct Case {
    std::string text;  // empty: no file at all
    std::string says;
  };
  // The version 2 text also lacks a seed, level and frames, so its case holds only while the
  // version is checked before those fields. The "dt" case gives one length for three frames.
  const Case cases[] = {
      {"", "cannot read the recording"},
      {"not json", "not a frostpin recording"},
      {R"({"frostpin": "recording", "version": 2})", "version 2 is not 1"},
      {R"({"frostpin": "recording", "version": 1, "seed": 1, "frames": 3, "frameSeconds": 0.02, "events": []})",
       "neither 'level' nor 'scene'"},
      {R"({"frostpin": "recording", "version": 1, "seed": 1, "level": 5, "frames": 3, "dt": [0.02], "events": []})",
       "no frame lengths"},
      {R"({"frostpin": "recording", "version": 1, "seed": 1, "level": 5, "frames": 3, "frameSeconds": 0.02,
          "events": [[2, "down", 1, 1], [1, "up", 1, 1]]})", "out of order"},
      {R"({"frostpin": "recording", "version": 1, "seed": 1, "level": 5, "frames": 3, "frameSeconds": 0.02,
          "events": [[0, "wave", 1, 1]]})", "unknown kind 'wave'"},
  };
  int n = 0;
  for (const Case& c : cases) {
    const auto file = fp.dataDir() / ("bad" + std::to_string(n++) + ".json");
    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // the run starts. For the empty case bad0.json is never created.
    if (!c.text.empty()) std::ofstream(file) << c.text;
    const RunResult r = fp.run(replay(file));
    EXPECT_EQ(r.exitCode, 1) << c.says;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
  }
}

}  // namespace
}  // namespace fp::test
