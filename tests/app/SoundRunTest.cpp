// What a player hears: every sound of a scripted win and of each kind of loss, listed in the test
// output, each run checked for the sounds of its actions and its outcome in the order they come,
// the level-complete page's fanfare or the failed page's sting last.
#include <gtest/gtest.h>

#include <cstdio>

#include "RunFrostpin.h"

namespace fp::test {
namespace {

// The object names of the players a run played, in order ("Sounds/PinSlide" -> "PinSlide").
std::vector<std::string> playedNames(const nlohmann::json& state) {
  std::vector<std::string> names;
  for (const auto& p : state["played"]) {
    const std::string source = p["source"];
    names.push_back(source.substr(source.rfind('/') + 1));
  }
  return names;
}

// True when `wanted` appears in `played` in this order, other sounds allowed between.
bool inOrder(const std::vector<std::string>& played, const std::vector<std::string>& wanted) {
  size_t w = 0;
  for (const std::string& p : played)
    if (w < wanted.size() && p == wanted[w]) ++w;
  return w == wanted.size();
}

std::string joined(const std::vector<std::string>& names) {
  std::string s;
  for (const std::string& n : names) s += (s.empty() ? "" : ", ") + n;
  return s;
}

TEST(SoundRun, AWinAndEachKindOfLossSoundAsTheyHappen) {
  struct Case {
    const char* what;
    const char* level;
    const char* script;
    const char* page;
    std::vector<std::string> sounds;  // in this order
  };
  const Case cases[] = {
      {"win: gate, pin, pour, the spider frozen, stars and coins", "4",
       "wait 3; press WorldLevels/Level04/GateHolder/Gate; wait 1; press WorldLevels/Level04/PinHolder/Pin; wait 12",
       "LevelComplete", {"Gate", "PinSlide", "Pour", "Laugh", "Freeze", "Star", "Star", "Star", "Fanfare", "StarSound", "CashSound"}},
      {"win: a tool picked, the dynamite's blast", "1",
       "wait 10; press WorldLevels/Level01/UI/Bubble1/Options/Dynamite; wait 9", "LevelComplete",
       {"ToolPick", "Blast", "Laugh", "Star", "Fanfare", "StarSound", "CashSound"}},
      {"win: a key level's key earned", "2", "wait 5; press WorldLevels/Level02/UI/Options/Shovel; wait 6",
       "LevelComplete", {"ToolPick", "Laugh", "Key", "Star", "Fanfare"}},
      {"win: the switch turned", "17",
       "wait 3; press WorldLevels/Level17/Switch; wait 0.5; press WorldLevels/Level17/PinHolder/Pin; wait 8",
       "LevelComplete", {"Switch", "PinSlide", "Pour", "Freeze", "Star", "Fanfare"}},
      {"win: the valve turned", "27",
       "wait 3; press WorldLevels/Level27/GateHolder/Gate; wait 0.5; press WorldLevels/Level27/Valve; wait 0.6; "
       "press WorldLevels/Level27/PinHolder/Pin; wait 8",
       "LevelComplete", {"Gate", "Valve", "PinSlide", "Pour", "Freeze", "Star", "Fanfare"}},
      {"win: the lever turned", "7", "wait 5; press WorldLevels/Level07/Latch/Pin; wait 0.5; press WorldLevels/Level07/Bridge/Board; wait 6", "LevelComplete",
       {"Lever", "Laugh", "Star", "Fanfare"}},
      {"loss: frozen by the ice", "4", "wait 3; press WorldLevels/Level04/PinHolder/Pin; wait 8", "LevelFailed",
       {"PinSlide", "Pour", "Freeze", "Scream", "Sting"}},
      {"loss: burnt by the lava", "25", "wait 3; press WorldLevels/Level25/LavaPin/Pin; wait 6", "LevelFailed",
       {"PinSlide", "Sizzle", "Scream", "Sting"}},
      {"win: water poured first cools the lava into stone", "25",
       "wait 3; press WorldLevels/Level25/WaterPin/Pin; wait 0.5; press WorldLevels/Level25/LavaPin/Pin; wait 0.5; "
       "press WorldLevels/Level25/LidPin/Pin; wait 11",
       "LevelComplete", {"PinSlide", "PinSlide", "PinSlide", "Sizzle", "Laugh", "Freeze", "Star", "Fanfare"}},
      {"loss: hit by a boulder", "7", "wait 5; press WorldLevels/Level07/TrapPin/Pin; wait 6", "LevelFailed",
       {"PinSlide", "Boulder", "Sting"}},
      {"loss: the wrong tool", "1", "wait 10; press WorldLevels/Level01/UI/Bubble1/Options/Hammer; wait 4", "LevelFailed",
       {"ToolPick", "Shock", "Scream", "ToolClank", "Sting"}},
      {"loss: the wrong shovel scrapes at the rock", "1",
       "wait 10; press WorldLevels/Level01/UI/Bubble1/Options/Shovel; wait 4", "LevelFailed",
       {"ToolPick", "Shock", "ToolScrape", "ToolScrape", "ToolScrape", "Sting"}},
      {"loss: the spider woke up", "3",
       "wait 5; press WorldLevels/Level03/Gate1/Pin; wait 0.5; press WorldLevels/Level03/BoulderPin/Pin; wait 6", "LevelFailed",
       {"PinSlide", "PinSlide", "Shock", "Scream", "Freeze", "Sting"}},
  };
  for (const Case& c : cases) {
    Frostpin fp;
    // One seed, so that the list printed is the same each run (poured levels jitter by the seed).
    RunResult r = fp.run({"--headless", "--no-render", "--fast", "--seed", "1", "--state", "--level", c.level, "--do", c.script});
    ASSERT_EQ(r.exitCode, 0) << c.what << "\n" << r.err;
    const nlohmann::json s = r.state();
    const std::vector<std::string> played = playedNames(s);
    std::printf("level %-2s %-58s %s\n", c.level, c.what, joined(played).c_str());
    bool onPage = false;
    for (const auto& p : s["pages"]) onPage = onPage || p == c.page;
    EXPECT_TRUE(onPage) << c.what << ": " << s["pages"].dump();
    EXPECT_TRUE(inOrder(played, c.sounds)) << c.what << "\n  played: " << joined(played)
                                          << "\n  wanted in order: " << joined(c.sounds);
  }
}

// Water poured on lava sizzles as it turns to stone (the scene that shows liquids reacting).
TEST(SoundRun, WaterOnLavaSizzles) {
  Frostpin fp;
  RunResult r = fp.run({"--headless", "--no-render", "--fast", "--state", "--scene", "ReactionTest", "--do",
                        "wait 1; press Lava/PinHolder/Pin; wait 2.5; press Water/PinHolder/Pin; wait 3"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const std::vector<std::string> played = playedNames(r.state());
  std::printf("scene ReactionTest: lava, then water on it                 %s\n", joined(played).c_str());
  EXPECT_TRUE(inOrder(played, {"PinSlide", "PinSlide", "Sizzle"})) << joined(played);
}

// The sound switch, turned off in the game's settings, leaves only the music.
TEST(SoundRun, WithTheSoundSwitchOffALevelPlaysOnlyTheMusic) {
  Frostpin fp;
  RunResult r = fp.run({"--headless", "--no-render", "--fast", "--state", "--level", "4", "--do",
                        "wait 2; press Canvas/Hud/Settings; wait 0.6; press Canvas/Settings/SoundSwitch; "
                        "press Canvas/Settings/Close; wait 0.5; press WorldLevels/Level04/GateHolder/Gate; wait 1; "
                        "press WorldLevels/Level04/PinHolder/Pin; wait 12"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const nlohmann::json s = r.state();
  EXPECT_EQ(s["prefs"]["soundKey"], 1);
  EXPECT_EQ(s["prefs"]["selectedLevel"], 5) << "the level was still won";
  const std::vector<std::string> played = playedNames(s);
  // The settings button and the switch click before the switch goes off; nothing after.
  EXPECT_EQ(played, (std::vector<std::string>{"Music", "Click", "Click"})) << joined(played);
  // The switch holds back the vibrations too: neither the pin nor the win is felt.
  EXPECT_EQ(s["haptics"], nlohmann::json::array()) << s["haptics"].dump();
}

// What a player feels: a light pulse for each pin pulled, one for the win or the loss.
TEST(SoundRun, PinsWinsAndLossesAreFelt) {
  struct Case {
    const char* what;
    const char* level;
    const char* script;
    std::vector<std::string> pulses;
  };
  const Case cases[] = {
      {"win by a pin", "4",
       "wait 3; press WorldLevels/Level04/GateHolder/Gate; wait 1; press WorldLevels/Level04/PinHolder/Pin; wait 12",
       {"light", "success"}},
      {"win by a tool, no pin", "1", "wait 10; press WorldLevels/Level01/UI/Bubble1/Options/Dynamite; wait 9",
       {"success"}},
      {"loss after two pins", "3",
       "wait 5; press WorldLevels/Level03/Gate1/Pin; wait 0.5; press WorldLevels/Level03/BoulderPin/Pin; wait 6",
       {"light", "light", "failure"}},
  };
  for (const Case& c : cases) {
    Frostpin fp;
    RunResult r = fp.run({"--headless", "--no-render", "--fast", "--state", "--level", c.level, "--do", c.script});
    ASSERT_EQ(r.exitCode, 0) << c.what << "\n" << r.err;
    EXPECT_EQ(r.state()["haptics"], nlohmann::json(c.pulses)) << c.what;
  }
}

}  // namespace
}  // namespace fp::test
