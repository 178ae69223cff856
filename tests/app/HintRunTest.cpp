// The hint button in the game, read against the hint tables the solver wrote (whatever the levels
// are now): hints asked for at a level's start and after each hinted action, each followed at the
// moment it names, win the level; a line that left every table line gets the "no sure win" page
// and pays nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include <spdlog/fmt/fmt.h>

#include "RunFrostpin.h"
#include "app/Script.h"
#include "flow/HintButton.h"
#include "flow/HintTable.h"
#include "platform/prefs/Prefs.h"
#include "platform/services/AnalyticsClient.h"

namespace fp::test {
namespace {

constexpr int kCoins = 500;
constexpr double kFrame = 1.0 / 60;
// The top bar shows 1.5 s into a level.
constexpr double kFirstAsk = 1.6;

HintTable tableOf(int level) {
  std::ifstream in(std::filesystem::path(FP_ASSETS) / HintTable::fileOf(level));
  std::ostringstream text;
  text << in.rdbuf();
  std::string why;
  auto t = HintTable::parse(text.str(), why);
  EXPECT_TRUE(t) << HintTable::fileOf(level) << ": " << why;
  return t ? *t : HintTable{};
}

LevelScripts scriptsOf(int level) {
  for (const LevelScripts& l : readLevelScripts())
    if (l.level == level) return l;
  ADD_FAILURE() << "no kept scripts for level " << level;
  return {};
}

// A script being built, with the game time its steps reach (a press takes two frames, a drag
// twelve), so that a step can be placed on a given frame.
struct Timeline {
  std::string script;
  int frames = 0;
  void add(const std::string& step) {
    script += (script.empty() ? "" : "; ") + step;
    if (step.rfind("press ", 0) == 0) frames += 2;
    else if (step.rfind("drag ", 0) == 0) frames += 12;
    else if (step.rfind("wait ", 0) == 0) frames += static_cast<int>(std::lround(std::stod(step.substr(5)) / kFrame));
  }
  void waitUntil(double seconds) {
    const int to = static_cast<int>(std::lround(seconds / kFrame));
    if (to <= frames) return;
    add(fmt::format("wait {:.6f}", (to - frames) * kFrame));
  }
};

struct HintRun {
  RunResult result;
  std::vector<nlohmann::json> hintEvents;  // the analytics events "hint_used"
};

HintRun runWithCoins(const LevelScripts& l, const std::string& script) {
  Frostpin fp;
  Prefs::open(fp.dataDir())->setInt("totalMoney", kCoins);
  HintRun r{fp.run(levelRun(l, script)), {}};
  for (const auto& e : AnalyticsClient::readEvents(fp.dataDir() / AnalyticsClient::kFileName))
    if (e["event"] == "hint_used") r.hintEvents.push_back(e["params"]);
  return r;
}

std::string targetOf(const std::string& step) {
  const size_t a = step.find(' ') + 1;
  const size_t b = step.find(' ', a);
  return step.substr(a, b == std::string::npos ? std::string::npos : b - a);
}

class HintsWin : public ::testing::TestWithParam<int> {};

TEST_P(HintsWin, HintsFollowedAtTheirMomentWinTheLevel) {
  const int level = GetParam();
  const HintTable table = tableOf(level);
  const LevelScripts l = scriptsOf(level);
  ASSERT_FALSE(table.entries.empty()) << HintTable::fileOf(level) << " has no entries";
  Timeline line;
  std::vector<std::string> taken;
  for (int asked = 0; asked < 8; ++asked) {
    // Ask a little after the top bar shows, then after each action once its first frames are past.
    Timeline ask = line;
    ask.waitUntil(std::max(kFirstAsk, ask.frames * kFrame + 0.25));
    const double askedAt = ask.frames * kFrame;
    ask.add("press Canvas/Hud/Hint");
    ask.add("wait 0.1");
    const RunResult r = runWithCoins(l, ask.script + "; wait " + std::to_string(HintButton::kWatchSeconds)).result;
    const nlohmann::json s = r.state();
    ASSERT_EQ(r.exitCode, 0) << ask.script << "\n" << r.err;
    if (showsPage(s, "LevelComplete")) break;
    ASSERT_EQ(s["hints"].size(), static_cast<size_t>(asked) + 1) << "level " << level << ", asked at " << askedAt << " s after " << ask.script
                                     << "\npop-ups " << s["popups"].dump() << "\n" << r.err;
    const nlohmann::json& h = s["hints"].back();
    EXPECT_EQ(h["level"], level);
    EXPECT_EQ(s["prefs"]["totalMoney"], kCoins - (asked + 1) * HintButton::kPrice) << "each hint paid once";
    // What it points at is the next action of some table line the player's actions so far began.
    const std::string step = h["step"];
    EXPECT_EQ(h["target"], targetOf(step));
    EXPECT_TRUE(std::any_of(table.entries.begin(), table.entries.end(),
                            [&](const HintEntry& e) { return e.next == step; }))
        << step << " is in no entry of " << HintTable::fileOf(level);
    // Follow it: the same run up to the hint, then the step at the moment it named.
    line = ask;
    line.waitUntil(h["at"].get<double>() + h["after"].get<double>());
    line.add(step);
    taken.push_back(h["target"]);
    if (std::none_of(table.entries.begin(), table.entries.end(), [&](const HintEntry& e) { return e.taken == taken; })) break;
  }
  ASSERT_GE(taken.size(), 1u);
  line.add("wait 9");
  const HintRun run = runWithCoins(l, line.script);
  const RunResult& won = run.result;
  const nlohmann::json s = won.state();
  EXPECT_TRUE(showsPage(s, "LevelComplete") && !showsPage(s, "LevelFailed"))
      << "level " << level << " followed by its hints does not win: " << line.script << "\n" << s.dump() << "\n" << won.err;
  EXPECT_EQ(s["prefs"]["hintsBought"], static_cast<int>(taken.size()));
}

// The kept loss, up to its first action that no line of the table begins with.
TEST_P(HintsWin, ALineOffTheTableGetsNoHintAndPaysNothing) {
  const int level = GetParam();
  const HintTable table = tableOf(level);
  const LevelScripts l = scriptsOf(level);
  std::string why;
  const auto loss = app::Script::parse(l.loss, why);
  ASSERT_TRUE(loss) << why;
  Timeline line;
  std::vector<std::string> taken;
  bool off = false;
  for (const app::ScriptStep& st : loss->steps()) {
    if (st.kind == app::ScriptStep::Kind::Wait) {
      line.waitUntil(line.frames * kFrame + st.seconds);
      continue;
    }
    line.add(st.text);
    taken.push_back(st.path);
    off = std::none_of(table.entries.begin(), table.entries.end(), [&](const HintEntry& e) {
      std::vector<std::string> path = e.taken;
      path.push_back(e.target);
      return taken.size() <= path.size() && std::equal(taken.begin(), taken.end(), path.begin());
    });
    if (off) break;
  }
  if (!off) GTEST_SKIP() << "every action of level " << level << "'s kept loss begins some winning line of its table";
  line.add("wait 0.1");
  line.waitUntil(kFirstAsk);
  line.add("press Canvas/Hud/Hint");
  line.add("wait 0.3");
  const HintRun run = runWithCoins(l, line.script);
  const RunResult& r = run.result;
  const nlohmann::json s = r.state();
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_TRUE(run.hintEvents.empty());
  EXPECT_TRUE(showsPopUp(s, "HintNoWin")) << line.script << "\n" << s.dump();
  EXPECT_TRUE(s["hints"].empty());
  EXPECT_EQ(s["prefs"]["totalMoney"], kCoins);
  EXPECT_FALSE(s["prefs"].contains("hintsBought"));
}

INSTANTIATE_TEST_SUITE_P(Levels, HintsWin, ::testing::Values(3, 16, 31),
                         [](const ::testing::TestParamInfo<int>& i) { return "level" + std::to_string(i.param); });

// A player's runs of one level from the splash, on one seed: each run on a store of its own, as a
// player's first (opening the level once makes it the one reached, so that the grid offers it),
// with coins for the hints. A run of the same seed and inputs plays the same way, so each hint is
// read from a run that stops there and the next run goes on from the same steps.
struct MenuPlayer {
  int level;
  int seed;
  RunResult run(const std::string& script) const {
    Frostpin fp;
    const RunResult opened = fp.run({"--headless", "--no-render", "--fast", "--frames", "2", "--level", std::to_string(level)});
    if (opened.exitCode != 0) return opened;
    Prefs::open(fp.dataDir())->setInt("totalMoney", kCoins);
    return fp.run({"--headless", "--no-render", "--fast", "--state", "--scene", "Splash", "--seed", std::to_string(seed),
                   "--do", script});
  }
  // A player is no frame-exact hand: up to two frames either side of a hint's moment, inside the
  // slot whichever frame the press lands on (each seed its own).
  double offBy() const { return std::round(((seed * 7) % 9 - 4) / 2.0) * kFrame; }
  // Play, the level on the grid, its scene loaded and its top bar shown, and some moment more.
  Timeline toTheLevel() const {
    Timeline line;
    std::istringstream answers(kFirstRunAnswers);
    for (std::string step; std::getline(answers, step, ';');)
      if (step.find_first_not_of(' ') != std::string::npos) line.add(step.substr(step.find_first_not_of(' ')));
    line.add("wait 11");
    line.add("press Canvas/MainMenu/Play");
    line.add("wait 1.5");
    line.add(fmt::format("press Canvas/LevelSelection/Grid/Level{}", level));
    line.add(fmt::format("wait {:g}", 2.0 + (seed % 4) * 0.4));
    return line;
  }
};

// What asking for hints and following them gave.
struct Followed {
  size_t hints = 0;    // hints shown in all, those before the call included
  bool refused = false;  // an ask that showed none (the run's end is then that ask's)
  std::string askScript;  // the last ask's script
  nlohmann::json state;  // of the last ask
  std::string log;       // of the last ask that showed a hint (the key of every hint shown), or of the refusal
};

// From `line` (`shown` hints so far, the objects `taken`), asks for a hint 0.25 s after the last
// action (at once when `now`) and takes it at the moment it names, `offBy` off for every action
// but the line's last, until the table's line is whole, the level decided, or an ask shows none.
Followed followHints(const MenuPlayer& p, const HintTable& table, Timeline& line, std::vector<std::string>& taken,
                     size_t shown, bool now, double offBy) {
  Followed f;
  f.hints = shown;
  for (int asked = 0; asked < 8; ++asked) {
    Timeline ask = line;
    if (asked || !now) ask.add("wait 0.25");
    ask.add("press Canvas/Hud/Hint");
    ask.add("wait 0.1");
    f.askScript = ask.script + "; wait " + std::to_string(HintButton::kWatchSeconds);
    const RunResult r = p.run(f.askScript);
    f.state = r.state();
    EXPECT_EQ(r.exitCode, 0) << ask.script << "\n" << r.err;
    if (r.exitCode != 0 || showsPage(f.state, "LevelComplete")) break;
    if (f.state["hints"].size() != f.hints + 1) {
      f.refused = true;
      f.log = r.err;
      break;
    }
    ++f.hints;
    f.log = r.err;
    const nlohmann::json& h = f.state["hints"].back();
    line = ask;
    taken.push_back(h["target"]);
    const bool last =
        std::none_of(table.entries.begin(), table.entries.end(), [&](const HintEntry& e) { return e.taken == taken; });
    // The last action as named: after it no hint vouches for the line.
    line.waitUntil(h["at"].get<double>() + h["after"].get<double>() + (last ? 0.0 : offBy));
    line.add(h["step"]);
    if (last) break;
  }
  return f;
}

// How many of a log's hints which key gave.
int hintsKnownBy(const std::string& log, const std::string& key) {
  const std::string what = "known by the " + key;
  int n = 0;
  for (size_t at = log.find(what); at != std::string::npos; at = log.find(what, at + 1)) ++n;
  return n;
}

// Levels 3, 13, 16 and 31 on seeds from 2 (FP_HINT_SEEDS of them, 3 unless set): none the
// solver's (the liquid's jitter follows the seed).
std::vector<MenuPlayer> menuRuns() {
  const char* env = std::getenv("FP_HINT_SEEDS");
  const int seeds = env ? std::max(1, std::atoi(env)) : 3;
  std::vector<MenuPlayer> out;
  for (int level : {3, 13, 16, 31})
    for (int seed = 2; seed < 2 + seeds; ++seed) out.push_back({level, seed});
  return out;
}

std::string menuRunName(const ::testing::TestParamInfo<MenuPlayer>& i) {
  return fmt::format("level{}seed{}", i.param.level, i.param.seed);
}

// As a player gets there: a hint asked for some moment into the level and after each hinted
// action wins when followed. A player is no frame-exact hand: each action but the last lands up
// to two frames either side of the moment its hint named (each seed its own offset), so every
// hint after the first is one the line, not the world, matched; were the slot too wide for the
// level, such a hint would lose.
class HintsFromTheMenuOnSeeds : public ::testing::TestWithParam<MenuPlayer> {};

TEST_P(HintsFromTheMenuOnSeeds, FollowedHintsWin) {
  const MenuPlayer p = GetParam();
  const HintTable table = tableOf(p.level);
  ASSERT_FALSE(table.entries.empty()) << HintTable::fileOf(p.level) << " has no entries";
  Timeline line = p.toTheLevel();
  std::vector<std::string> taken;
  const Followed f = followHints(p, table, line, taken, 0, true, p.offBy());
  ASSERT_FALSE(f.refused) << "level " << p.level << ", seed " << p.seed << ", no hint after " << line.script << "\npop-ups "
                          << f.state["popups"].dump();
  ASSERT_GE(taken.size(), 1u);
  // Decided within 10 s of the last action, the win's page open 5.3 s after: the liquid of
  // another seed may take longer than the solver's to get there.
  line.add("wait 16");
  const RunResult won = p.run(line.script);
  const nlohmann::json s = won.state();
  EXPECT_TRUE(showsPage(s, "LevelComplete") && !showsPage(s, "LevelFailed"))
      << "level " << p.level << ", seed " << p.seed << ", followed by its hints, does not win: " << line.script << "\n"
      << s["pages"].dump() << "\n" << s["hints"].dump();
  // For the figures: how many of the hints the line, not the world, gave (the XML report).
  RecordProperty("hintsByLine", hintsKnownBy(f.log, "actions taken"));
  RecordProperty("hintsByWorld", hintsKnownBy(f.log, "world"));
}

INSTANTIATE_TEST_SUITE_P(Levels, HintsFromTheMenuOnSeeds, ::testing::ValuesIn(menuRuns()), menuRunName);

// A player off the solver's moments: the level's first hint taken 0.1 to 0.5 s late (each seed its
// own delay, as a player acting on their own would be), then hints asked for and followed as in
// the test above. A hint shown then must win; where none is known the "no sure win" page says so
// and nothing is paid. The XML report says which (`offered`, `won`), for the README's figures.
class HintsOffTheGrid : public ::testing::TestWithParam<MenuPlayer> {};

TEST_P(HintsOffTheGrid, AHintShownToALatePlayerWins) {
  const MenuPlayer p = GetParam();
  const HintTable table = tableOf(p.level);
  Timeline line = p.toTheLevel();
  const double late = 0.1 * (1 + p.seed % 5);
  std::vector<std::string> taken;
  nlohmann::json coins;  // after the first hint, the welcome gift's in
  {
    Timeline ask = line;
    ask.add("press Canvas/Hud/Hint");
    ask.add("wait 0.1");
    const RunResult r = p.run(ask.script);
    const nlohmann::json s = r.state();
    ASSERT_EQ(r.exitCode, 0) << r.err;
    ASSERT_EQ(s["hints"].size(), 1u) << "no hint at the level's start: " << ask.script;
    const nlohmann::json& h = s["hints"][0];
    coins = s["prefs"]["totalMoney"];
    line = ask;
    line.waitUntil(h["at"].get<double>() + h["after"].get<double>() + late);
    line.add(h["step"]);
    taken.push_back(h["target"]);
  }
  const Followed f = followHints(p, table, line, taken, 1, false, p.offBy());
  RecordProperty("lateBy", fmt::format("{:.1f}", late));
  RecordProperty("offered", f.hints > 1 ? 1 : 0);
  RecordProperty("hints", static_cast<int>(f.hints));
  if (f.refused) {
    // That ask paid nothing, and said so, unless the level was decided meanwhile (a late action
    // may lose it).
    EXPECT_EQ(f.state["prefs"]["totalMoney"], coins.get<int>() - static_cast<int>(f.hints - 1) * HintButton::kPrice);
    if (!showsPopUp(f.state, "HintNoWin")) {
      const nlohmann::json later = p.run(f.askScript + "; wait 6").state();
      RecordProperty("lost", showsPage(later, "LevelFailed") ? 1 : 0);
      EXPECT_TRUE(showsPage(later, "LevelFailed")) << "neither a hint nor the no-win page, and no loss: " << f.askScript
                                                   << "\n" << f.log;
    }
    return;
  }
  line.add("wait 16");
  const RunResult won = p.run(line.script);
  const nlohmann::json s = won.state();
  RecordProperty("won", showsPage(s, "LevelComplete") && !showsPage(s, "LevelFailed") ? 1 : 0);
  EXPECT_TRUE(showsPage(s, "LevelComplete") && !showsPage(s, "LevelFailed"))
      << "level " << p.level << ", seed " << p.seed << ", " << late << " s late, then following its hints, does not win: "
      << line.script << "\n" << s["pages"].dump() << "\n" << s["hints"].dump();
}

INSTANTIATE_TEST_SUITE_P(Levels, HintsOffTheGrid, ::testing::ValuesIn(menuRuns()), menuRunName);

// As a player gets there: from the splash and the menu, on a run of its own seed, a level whose
// start waits for the player (2, a tool to pick) gives its first hint, pays it once and reports it.
TEST(HintsFromTheMenu, AHintAtTheStartIsPaidOnceAndReported) {
  const HintTable table = tableOf(2);
  Frostpin fp;
  Prefs::open(fp.dataDir())->setInt("totalMoney", kCoins);
  const RunResult r = fp.run({"--headless", "--no-render", "--fast", "--state", "--do",
                              std::string(kFirstRunAnswers) + "wait 10; press Canvas/MainMenu/Levels; wait 1.5; "
                              "press Canvas/LevelSelection/Grid/Level2; wait 4; press Canvas/Hud/Hint; wait 0.5; "
                              "press Canvas/Hud/Hint; wait 2.5"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const nlohmann::json s = r.state();
  ASSERT_EQ(s["hints"].size(), 1u) << "a second press while the hint shows buys nothing\n" << s.dump();
  const std::string step = s["hints"][0]["step"];
  EXPECT_TRUE(std::any_of(table.entries.begin(), table.entries.end(),
                          [&](const HintEntry& e) { return e.taken.empty() && e.next == step; }))
      << step << " starts no line of " << HintTable::fileOf(2);
  // The welcome gift's coins came in too; the hint took its price once.
  const int coins = s["prefs"]["totalMoney"];
  EXPECT_EQ(s["prefs"]["hintsBought"], 1);
  std::vector<nlohmann::json> events;
  for (const auto& e : AnalyticsClient::readEvents(fp.dataDir() / AnalyticsClient::kFileName))
    if (e["event"] == "hint_used") events.push_back(e["params"]);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0]["level"], 2);
  EXPECT_EQ(events[0]["target"], s["hints"][0]["target"]);
  EXPECT_EQ(events[0]["after"], s["hints"][0]["after"]);
  EXPECT_EQ(events[0]["paid"], "coins");
  const RunResult again = fp.run({"--headless", "--no-render", "--fast", "--state", "--frames", "1"});
  EXPECT_EQ(again.state()["prefs"]["totalMoney"], coins) << "the coins spent stay spent";
}

// Without the coins a rewarded video pays: the hint shows once it has been watched, and the
// video's hint is spent on it (none kept, no coin taken). Level 2's start waits for its tool.
TEST(HintsFromTheMenu, WithoutTheCoinsAVideoPays) {
  const HintTable table = tableOf(2);
  Frostpin fp;
  {
    auto prefs = Prefs::open(fp.dataDir());
    prefs->setString("IsGotWelcomeGift", "true");
    prefs->setInt("UserConsent", 2);
  }
  const RunResult r = fp.run({"--headless", "--no-render", "--fast", "--state", "--do",
                              "wait 10; press Canvas/MainMenu/Levels; wait 1.5; press Canvas/LevelSelection/Grid/Level2; "
                              "wait 4; press Canvas/Hud/Hint; wait 10"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const nlohmann::json s = r.state();
  ASSERT_EQ(s["hints"].size(), 1u) << s.dump() << "\n" << r.err;
  const std::string step = s["hints"][0]["step"];
  EXPECT_TRUE(std::any_of(table.entries.begin(), table.entries.end(),
                          [&](const HintEntry& e) { return e.taken.empty() && e.next == step; }))
      << step << " starts no line of " << HintTable::fileOf(2);
  EXPECT_FALSE(s["prefs"].contains("totalMoney") && s["prefs"]["totalMoney"] != 0) << s["prefs"].dump();
  EXPECT_EQ(s["prefs"]["hintsBought"], 1);
  EXPECT_EQ(s["prefs"]["hintCredits"], 0);
  bool paidByVideo = false;
  for (const auto& e : AnalyticsClient::readEvents(fp.dataDir() / AnalyticsClient::kFileName))
    paidByVideo = paidByVideo || (e["event"] == "hint_used" && e["params"]["paid"] == "video");
  EXPECT_TRUE(paidByVideo);
}

}  // namespace
}  // namespace fp::test
