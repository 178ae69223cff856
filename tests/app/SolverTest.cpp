// frostpin --solve N: its answers, its summary and its errors.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "RunFrostpin.h"

namespace fp::test {
namespace {

// The rest of the line of `out` that starts with `head`.
std::string lineAfter(const std::string& out, const std::string& head) {
  std::istringstream in(out);
  for (std::string line; std::getline(in, line);)
    if (line.rfind(head, 0) == 0) return line.substr(head.size());
  return {};
}

// Level 4 needs two actions in the right order to win (the gate, then the pin); one wins it
// the other way round. What is printed plays that outcome from a fresh start.
TEST(Solver, PrintsTheShortestWinAndALossThatPlayFromAFreshStart) {
  Frostpin fp;
  const RunResult r = fp.run({"--solve", "4"});
  ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
  const std::string win = lineAfter(r.out, "win: "), loss = lineAfter(r.out, "loss: ");
  EXPECT_TRUE(std::regex_search(r.out, std::regex(R"(level 4: \d+ simulations in [0-9.]+ s \(seed 1, up to 2 actions\))")))
      << r.out;
  LevelScripts l{{}, 4, "1", win, loss};
  auto presses = [](const std::string& script) {
    int n = 0;
    for (size_t at = script.find("press "); at != std::string::npos; at = script.find("press ", at + 1)) ++n;
    return n;
  };
  EXPECT_EQ(presses(win), 2) << win;
  EXPECT_EQ(presses(loss), 1) << "pulling the pin alone freezes the character: " << loss;
  Frostpin fresh;
  EXPECT_TRUE(showsPage(fresh.run(levelRun(l, win)).state(), "LevelComplete")) << win;
  EXPECT_TRUE(showsPage(fresh.run(levelRun(l, loss)).state(), "LevelFailed")) << loss;
}

TEST(Solver, NoAnswerWithinTheBudgetIsAnErrorNamingTheLevel) {
  Frostpin fp;
  const RunResult r = fp.run({"--solve", "3", "--budget", "0"});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.err.find("level 3: no win found within the budget of 0 s"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("level 3: no loss found"), std::string::npos) << r.err;
  EXPECT_EQ(r.out.find("win: "), std::string::npos) << r.out;
}

// A level that sticks fails the search, naming the line and the seed: here level 18 as it was,
// its flow locking the shut gate, so that the ice lay on the shelf for good once the switch was
// turned and the pin pulled.
TEST(Solver, ALineLeftUndecidedFailsTheSearchNamingItsScriptAndSeed) {
  TempDir assets;
  std::filesystem::copy(FP_ASSETS, assets.path(), std::filesystem::copy_options::recursive);
  const auto prefab = assets.path() / "prefabs/levels/Level18.prefab.json";
  std::string text;
  {
    std::ifstream in(prefab);
    text.assign(std::istreambuf_iterator<char>(in), {});
  }
  const std::string mask = "\"maskObject\": {\"ref\": \"SpiderWay/SpiderFlow/Mask\"},";
  const size_t at = text.find(mask);
  ASSERT_NE(at, std::string::npos) << "level 18's spider flow has moved";
  text.insert(at + mask.size(), " \"movingPin\": {\"ref\": \"GateHolder/Gate\"},");
  std::ofstream(prefab) << text;

  setenv("FROSTPIN_ASSETS", assets.path().c_str(), 1);
  Frostpin fp;
  const RunResult r = fp.run({"--solve", "18"});
  unsetenv("FROSTPIN_ASSETS");
  EXPECT_EQ(r.exitCode, 1) << r.out << r.err;
  EXPECT_TRUE(std::regex_search(
      r.err, std::regex(R"(level 18: \d+ lines of play were neither won nor lost 10 s after their last action, the first \(seed 1\): .*press WorldLevels/Level18/Switch.*press WorldLevels/Level18/PinHolder/Pin)")))
      << r.err;
}

TEST(Solver, BadSolveAndReplayOptionsSayWhatIsWrong) {
  Frostpin fp;
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{"--solve", "0"}, "there is no level 0"},
      {{"--solve", "38"}, "there is no level 38"},
      {{"--solve", "x"}, "not a whole number"},
      {{"--solve", "4", "--level", "4"}, "--solve N plays level N itself"},
      {{"--budget", "5"}, "--budget goes with --solve"},
      {{"--solve", "4", "--budget", "-1"}, "--budget: '-1'"},
      {{"--replay", "game.json", "--level", "3"}, "--replay FILE holds the seed, the start and the inputs"},
      {{"--record", ""}, "--record needs a file"},
  };
  for (const auto& [args, says] : cases) {
    const RunResult r = fp.run(args);
    EXPECT_EQ(r.exitCode, 2) << says;
    EXPECT_NE(r.err.find(says), std::string::npos) << r.err;
  }
}

}  // namespace
}  // namespace fp::test
