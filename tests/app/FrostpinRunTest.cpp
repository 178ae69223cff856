// The executable as tests and tools use it: headless scripted runs and the --state report.
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <thread>

#include "RunFrostpin.h"
#include "platform/os/Assets.h"
#include "platform/prefs/Prefs.h"
#include "platform/services/AnalyticsClient.h"

namespace fp::test {
namespace {

// The common start of the runs in the fixture scene. --state has the run report what state() hands
// back, and --no-render is accepted only together with --headless. The screenshot tests spell out
// their own options instead, because they leave --no-render out.
const std::vector<std::string> kFixture = {"--headless", "--no-render", "--fast", "--state", "--scene", "test-fixture"};

// The whole script travels as one argument, with its steps parted by semicolons: "tap 540 600;
// press Box" is two steps. The shared options are copied first, so one test's script never reaches
// another.
std::vector<std::string> fixtureWith(const std::string& script) {
  auto a = kFixture;
  a.push_back("--do");
  a.push_back(script);
  return a;
}

// Compares whole entries, so "Level" would not match "LevelComplete". An empty or null list gives
// false.
bool has(const nlohmann::json& list, const std::string& name) {
  for (const auto& e : list)
    if (e == name) return true;
  return false;
}

TEST(FrostpinRun, ShippedScenesAndPrefabsPassTheChecker) {
  Frostpin fp;
  RunResult r = fp.run({"--check-scenes"});
  EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
  // The text is checked as well as the exit code, so a run that exits with 0 but never reports on
  // the scenes does not pass.
  EXPECT_NE(r.out.find("no problems"), std::string::npos) << r.out << r.err;
}

// The shipped tree with one saw moved a million units away, inside the old +-1e6 rule: the checker
// said "no problems" and the level's load then died in the physics engine's assert. Now both
// refuse it with the same line, and the load leaves the game running.
TEST(FrostpinRun, WhatTheCheckerPassesTheLevelLoads) {
  TempDir assets;
  std::filesystem::copy(Assets::root(), assets.path(), std::filesystem::copy_options::recursive);
  const auto level = assets.path() / "prefabs/levels/Level11.prefab.json";
  std::ifstream in(level);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::string saw = "\"name\": \"Saw2\",\n      \"transform\": {\n        \"position\": [\n          8.3,";
  const size_t at = text.find(saw);
  ASSERT_NE(at, std::string::npos) << "Level11's Saw2 moved; update the fixture";
  text.replace(at, saw.size(), "\"name\": \"Saw2\",\"transform\": {\"position\": [-1000000,");
  std::ofstream(level, std::ios::trunc) << text;
  const std::string line = "object 'WorldLevels/Level11/Saw2' (from prefabs/levels/Level11.prefab.json), field "
                           "'transform.position[0]': -1e+06 is past the world's edge (-10000 to 10000)";
  setenv("FROSTPIN_ASSETS", assets.path().c_str(), 1);
  Frostpin check, play;
  const RunResult checked = check.run({"--check-scenes"});
  const RunResult played = play.run({"--headless", "--no-render", "--fast", "--offline", "--level", "11", "--seconds", "1"});
  unsetenv("FROSTPIN_ASSETS");
  EXPECT_EQ(checked.exitCode, 1) << checked.out;
  EXPECT_NE(checked.out.find("scenes/InGame.scene.json: " + line), std::string::npos) << checked.out;
  EXPECT_EQ(played.exitCode, 1) << played.err;
  EXPECT_NE(played.err.find(line), std::string::npos) << played.err;
}

// One seed, one script, one outcome: the seed is logged so that any run can be repeated.
TEST(FrostpinRun, TheSameSeedPlaysALiquidLevelTheSameWay) {
  const std::vector<std::string> args = {"--headless", "--no-render", "--fast", "--seed", "7", "--level", "5",
                                         "--state", "--do",
                                         "wait 3; press WorldLevels/Level05/PinHolderRight/Pin; wait 0.5; "
                                         "press WorldLevels/Level05/PinHolderLeft/Pin; wait 14"};
  Frostpin a, b;
  RunResult ra = a.run(args), rb = b.run(args);
  ASSERT_EQ(ra.exitCode, 0) << ra.err;
  EXPECT_NE(ra.err.find("random seed 7"), std::string::npos) << ra.err;
  EXPECT_EQ(ra.state(), rb.state());
  EXPECT_EQ(ra.state()["prefs"]["selectedLevel"], 6);

  Frostpin c;
  RunResult rc = c.run({"--headless", "--no-render", "--fast", "--frames", "1"});
  EXPECT_NE(rc.err.find("random seed "), std::string::npos) << "a run without --seed logs the one it chose";
  Frostpin d;
  RunResult rd = d.run({"--seed", "-3"});
  EXPECT_NE(rd.exitCode, 0);
  EXPECT_NE(rd.err.find("--seed: '-3' is not a whole number"), std::string::npos) << rd.err;
}

// The scene profile reaches each scene's picture by the player's taps (the level grid opened,
// level 4 won) and prints one line; an unknown scene or level is refused with its name.
TEST(FrostpinRun, SceneBenchmarkReachesItsSceneAndPrintsOneLine) {
  Frostpin fp;
  for (const char* scene : {"LevelGrid", "LevelComplete", "level:37"}) {
    SCOPED_TRACE(scene);
    const RunResult r = fp.run({"--bench-scene", scene, "--headless", "--no-render"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const std::string label = std::string(scene);
    EXPECT_EQ(r.out.rfind("scene=" + label + " median_ms=", 0), 0u) << r.out;
    EXPECT_NE(r.out.find(" p90_ms="), std::string::npos) << r.out;
    const size_t rss = r.out.find("rss_peak_mb=");
    ASSERT_NE(rss, std::string::npos) << r.out;
    EXPECT_GT(std::stod(r.out.substr(rss + 12)), 1.0);
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1) << r.out;
  }
  const struct {
    const char* name;
    const char* says;
  } refused[] = {{"Nowhere", "no scene 'Nowhere'"}, {"level:0", "level:1 to level:37"}, {"level:38", "level:1 to level:37"},
                 {"level:x", "level:1 to level:37"}};
  for (const auto& c : refused) {
    SCOPED_TRACE(c.name);
    const RunResult r = fp.run({"--bench-scene", c.name, "--headless", "--no-render"});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
  }
}

TEST(FrostpinRun, HeadlessTimedRunPrintsTheStateAsJson) {
  Frostpin fp;
  RunResult r = fp.run({"--headless", "--fast", "--seconds", "2", "--state"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const nlohmann::json s = r.state();
  // Stops here if the report is no object, because looking up a key in a const json value of
  // another type throws, and the printed output that explains the failure would be lost.
  ASSERT_TRUE(s.is_object()) << r.out;
  // Two seconds at 60 steps a second. With --fast the frame count still follows game time, so it
  // comes out exact on any machine.
  EXPECT_EQ(s["frames"], 120);
  // A step of 1/60 has no exact binary form, so the seconds are compared with a tolerance.
  EXPECT_NEAR(s["seconds"].get<double>(), 2.0, 1e-3);
  // The run names no scene, so the test asks only that some scene is reported, not which one.
  EXPECT_TRUE(s["scene"].is_string() && !s["scene"].get<std::string>().empty());
  EXPECT_TRUE(s["prefs"].is_object());
  EXPECT_TRUE(s["pages"].is_array());
  EXPECT_TRUE(s["popups"].is_array());
  EXPECT_EQ(s["quit"], false);
}

TEST(FrostpinRun, ButtonAndWorldColliderPressesBothReachTheStore) {
  Frostpin fp;
  // One script covers both routes: SetPref is a button on the canvas, Box a collider in the world.
  // Each writes its own stored value, so the checks below can tell which press arrived.
  RunResult r = fp.run(fixtureWith("press Canvas/Panel/SetPref; press Box; wait 0.2"));
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const nlohmann::json s = r.state();
  EXPECT_EQ(s["scene"], "test-fixture");
  EXPECT_EQ(s["prefs"]["fixtureButton"], 1);
  EXPECT_EQ(s["prefs"]["fixtureCollider"], 1);
  // The button lies over another collider: the UI took the press, the world never saw it.
  EXPECT_FALSE(s["prefs"].contains("fixtureBehind"));
  EXPECT_TRUE(has(s["pages"], "Panel"));
  // Two presses but one clip, so just one of them makes a sound. The size is asserted first
  // because entry 0 is read next.
  ASSERT_EQ(s["played"].size(), 1u);
  EXPECT_EQ(s["played"][0]["clip"], "sounds/click.wav");
}

TEST(FrostpinRun, TapInDesignPixelsOpensAPopUpThatBlocksTheWorld) {
  Frostpin fp;
  RunResult r = fp.run(fixtureWith("tap 540 600; press Box"));
  ASSERT_EQ(r.exitCode, 0) << r.err;
  nlohmann::json s = r.state();
  EXPECT_TRUE(has(s["popups"], "Popup"));
  EXPECT_FALSE(s["prefs"].contains("fixtureCollider"));

  r = fp.run(fixtureWith("tap 540 600; wait 0.3; press Canvas/Popup/Close; press Box"));  // a pop-up takes presses after 0.3 s
  ASSERT_EQ(r.exitCode, 0) << r.err;
  s = r.state();
  EXPECT_TRUE(s["popups"].empty());
  EXPECT_EQ(s["prefs"]["fixtureCollider"], 1);
}

TEST(FrostpinRun, BackKeyStepReachesTheGame) {
  Frostpin fp;
  RunResult r = fp.run(fixtureWith("tap 540 600; wait 0.1; back"));
  ASSERT_EQ(r.exitCode, 0) << r.err;
  // An empty list would also result if the tap had opened nothing. That the same tap does open the
  // pop-up is covered by TapInDesignPixelsOpensAPopUpThatBlocksTheWorld, so the two tests belong
  // together: if the button moves, change both.
  EXPECT_TRUE(r.state()["popups"].empty()) << r.out;
}

TEST(FrostpinRun, StoredValuesSurviveIntoTheNextRun) {
  Frostpin fp;
  // Run only for the value it leaves behind. The button adds one for each press, so this stores 1.
  ASSERT_EQ(fp.run(fixtureWith("press Canvas/Panel/SetPref")).exitCode, 0);
  RunResult r = fp.run(fixtureWith("press Canvas/Panel/SetPref"));
  ASSERT_EQ(r.exitCode, 0) << r.err;
  // The second run reads the 1 back and raises it to 2. A store that was lost or reset between the
  // runs would give 1 again.
  EXPECT_EQ(r.state()["prefs"]["fixtureButton"], 2);
}

// A run that ends 3 s after a key level's win (before its page opens) keeps the whole win: the
// next start plays the next level with the coins and the progress step of this one.
TEST(FrostpinRun, ARunEndedBeforeTheWinsPageOpensKeepsTheWholeWin) {
  Frostpin fp;
  RunResult r = fp.run({"--headless", "--no-render", "--fast", "--offline", "--seed", "1", "--level", "2", "--state",
                        "--do", "wait 3.5; press WorldLevels/Level02/UI/Options/Shovel; wait 3"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const auto prefs = r.state()["prefs"];
  EXPECT_EQ(prefs["selectedLevel"], 3) << prefs;
  EXPECT_EQ(prefs["levelStars2"], 3) << prefs;
  EXPECT_EQ(prefs["keysCollected"], 1) << prefs;
  EXPECT_GT(prefs.value("totalMoney", 0), 0) << prefs;
  EXPECT_EQ(prefs["currentProgress"], 20) << prefs;
  EXPECT_EQ(prefs["progressCount"], 1) << prefs;
}

// Two runs on one data folder once lost coins, the last writer winning each key. The first run
// holds the folder; a second one at the same time says so in one line, plays on with the values it
// found and stores nothing; once the first has ended the folder is free again.
TEST(FrostpinRun, ASecondRunOnADataFolderInUsePlaysInMemoryAndStoresNothing) {
  Frostpin first, second, third;
  const std::string dir = first.dataDir().string();
  RunResult a;
  // In real time, so that it holds the folder for a second and a half.
  std::thread holder([&] {
    a = first.run({"--headless", "--no-render", "--scene", "test-fixture", "--state", "--seconds", "1.5", "--do",
                   "press Canvas/Panel/SetPref"});
  });
  const auto lockHeld = [&dir] {
    const int fd = ::open((std::filesystem::path(dir) / "prefs.lock").c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0) return false;
    const bool held = flock(fd, LOCK_EX | LOCK_NB) != 0;
    ::close(fd);
    return held;
  };
  for (int i = 0; i < 200 && !lockHeld(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  std::this_thread::sleep_for(std::chrono::milliseconds(300));  // the first run's press is stored
  RunResult b = second.run({"--data-dir", dir, "--headless", "--no-render", "--fast", "--scene", "test-fixture",
                            "--state", "--do", "press Canvas/Panel/SetPref; press Canvas/Panel/SetPref"});
  holder.join();
  ASSERT_EQ(a.exitCode, 0) << a.err;
  ASSERT_EQ(b.exitCode, 0) << b.err;
  EXPECT_EQ(a.state()["prefs"]["fixtureButton"], 1);
  EXPECT_EQ(b.state()["prefs"]["fixtureButton"], 3) << "the first run's value, then its own two presses in memory";
  size_t lines = 0;
  for (size_t at = b.err.find("is in use by another run"); at != std::string::npos; at = b.err.find("is in use by another run", at + 1))
    ++lines;
  EXPECT_EQ(lines, 1u) << b.err;
  EXPECT_EQ(a.err.find("in use"), std::string::npos) << a.err;
  RunResult c = third.run({"--data-dir", dir, "--headless", "--no-render", "--fast", "--scene", "test-fixture",
                           "--state", "--do", "press Canvas/Panel/SetPref"});
  ASSERT_EQ(c.exitCode, 0) << c.err;
  EXPECT_EQ(c.state()["prefs"]["fixtureButton"], 2) << "only the first run's press was stored";
  EXPECT_EQ(c.err.find("in use"), std::string::npos) << c.err;
}

// The report once aborted on a stored value that is not UTF-8; such bytes are replaced.
TEST(FrostpinRun, TheStateReportReplacesBytesThatAreNotUtf8) {
  Frostpin fp;
  fp::Prefs::open(fp.dataDir())->setString("RateDesc", "Rate \xff\xfe us");
  RunResult r = fp.run(fixtureWith("press Canvas/Panel/SetPref"));
  ASSERT_EQ(r.exitCode, 0) << r.err;
  ASSERT_TRUE(r.state().is_object()) << r.out;
  EXPECT_EQ(r.state()["prefs"]["RateDesc"], "Rate \xef\xbf\xbd\xef\xbf\xbd us");
}

TEST(FrostpinRun, MissingOrHiddenObjectFailsTheRunWithAClearMessage) {
  Frostpin fp;
  // The bad step stands in the middle on purpose, with a good one on each side, so the checks can
  // show both that the script got that far and that it went no further.
  RunResult r = fp.run(fixtureWith("press Canvas/Panel/SetPref; press Canvas/Nope; press Box"));
  // Even a failed run writes its state report, which the checks below depend on.
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.err.find("press Canvas/Nope"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("no object 'Canvas/Nope'"), std::string::npos) << r.err;
  // Steps before the failure happened, none after it.
  EXPECT_EQ(r.state()["prefs"]["fixtureButton"], 1);
  EXPECT_FALSE(r.state()["prefs"].contains("fixtureCollider"));

  // Close exists in the scene, but nothing in this run has opened its pop-up. The message must
  // therefore say that the object is hidden, not that there is no such object.
  r = fp.run(fixtureWith("press Canvas/Popup/Close"));
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.err.find("is hidden"), std::string::npos) << r.err;
}

TEST(FrostpinRun, QuitButtonEndsTheRunAndLinksOpenNoBrowserHeadless) {
  Frostpin fp;
  // The wait after Quit is there to be cut off. If Quit did nothing, the run would go on for five
  // more seconds of game time.
  RunResult r = fp.run(fixtureWith("press Canvas/Panel/OpenLink; press Canvas/Panel/Quit; wait 5"));
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const nlohmann::json s = r.state();
  EXPECT_EQ(s["quit"], true);
  // The full wait would take 300 frames at 60 a second, so staying below 60 proves that the run
  // ended at Quit and not at the end of the script.
  EXPECT_LT(s["frames"].get<int>(), 60);
  // Opened links are recorded in the report, and comparing the whole array also rules out a second
  // one.
  EXPECT_EQ(s["openedUrls"], nlohmann::json::array({"https://example.org/frostpin"}));
}

TEST(FrostpinRun, LevelOptionStoresTheLevelAndOpensTheGameScene) {
  Frostpin fp;
  // Three frames are enough, because the option goes straight to the game scene without passing
  // through the menu or the level selection.
  RunResult r = fp.run({"--headless", "--no-render", "--fast", "--frames", "3", "--state", "--level", "5"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.state()["scene"], "InGame");
  EXPECT_EQ(r.state()["prefs"]["selectedLevel"], 5);
}

// Level 0 was once stored as asked and opened the game with no level at all.
TEST(FrostpinRun, LevelZeroStartsLevelOneAsALevelPastTheLastDoes) {
  Frostpin fp;
  // 38 is a number that can really be stored: winning level 37 leaves it behind, as the table in
  // RealLevelsAreWonAndLostFromTheGameScene shows.
  for (const char* level : {"0", "38"}) {
    RunResult r = fp.run({"--headless", "--no-render", "--fast", "--frames", "3", "--state", "--level", level});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.state()["prefs"]["selectedLevel"], 1) << level;
  }
}

TEST(FrostpinRun, BadCommandLinesAndUnknownScenesSayWhatIsWrong) {
  Frostpin fp;
  struct Case {
    std::vector<std::string> args;
    int code;
    std::string says;
  };
  const Case cases[] = {
      {{"--frames", "many"}, 2, "not a whole number"},
      {{"--bogus"}, 2, "unknown option '--bogus'"},
      {{"--no-render"}, 2, "--no-render goes with --headless"},
      {{"--headless", "--do", "jump 3"}, 1, "unknown step 'jump'"},
      {{"--headless", "--do", "tap 10"}, 1, "'tap X Y'"},
      {{"--headless", "--no-render", "--fast", "--scene", "NoSuchScene"}, 1, "NoSuchScene"},
      // Values once used unchecked: a name past the system's limits ended the run uncaught.
      {{"--headless", "--no-render", "--fast", "--scene", std::string(100000, 'a')}, 2, "is not a scene name"},
      {{"--headless", "--no-render", "--fast", "--scene", "../../etc/passwd"}, 2, "is not a scene name"},
      {{"--headless", "--no-render", "--fast", "--data-dir", "/tmp/" + std::string(300, 'd')}, 2, "more than 255"},
      {{"--headless", "--no-render", "--fast", "--record", std::string(5000, 'r')}, 2, "more than a path may be"},
      {{"--headless", "--no-render", "--seconds", "nan"}, 2, "not a number of seconds"},
      {{"--window", "99999x960"}, 2, "is not WIDTHxHEIGHT"},
  };
  for (const Case& c : cases) {
    RunResult r = fp.run(c.args);
    EXPECT_EQ(r.exitCode, c.code) << c.says;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
  }
  RunResult help = fp.run({"--help"});
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_NE(help.out.find("--do \"SCRIPT\""), std::string::npos);
}

TEST(FrostpinRun, ScreenshotStepWritesAPicture) {
  Frostpin fp;
  const auto file = fp.dataDir() / "shot.png";
  // Rendering stays on here, since the picture is taken from what is drawn. The short wait lets a
  // few frames pass first: 0.1 seconds is 6 frames at 60 a second.
  RunResult r = fp.run({"--headless", "--fast", "--scene", "test-fixture", "--do", "wait 0.1; shot " + file.string()});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  ASSERT_TRUE(std::filesystem::exists(file)) << r.err;
  // The size rules out an empty or cut-off file. What the picture shows is not checked.
  EXPECT_GT(std::filesystem::file_size(file), 1000u);
}

// The analytics hub and the game services come with the first scene and last the whole run:
// a level played from the splash writes its events, and the reminders are scheduled.
TEST(FrostpinRun, TheFirstScenesServicesLastTheRun) {
  Frostpin fp;
  // Neither --scene nor --level is given, because the services under test come with the first
  // scene. After the first-run answers the script picks level 4 from the grid, wins it by opening
  // the gate before pulling the pin, and presses Next, which starts level 5.
  RunResult r = fp.run({"--headless", "--no-render", "--fast", "--state", "--do",
                        std::string(kFirstRunAnswers) + "wait 10; press Canvas/MainMenu/Levels; wait 1.5; press Canvas/LevelSelection/Grid/Level4; "
                        "wait 4; press WorldLevels/Level04/GateHolder/Gate; wait 1; "
                        "press WorldLevels/Level04/PinHolder/Pin; wait 12; press Canvas/LevelComplete/Next; wait 3"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  std::vector<std::pair<std::string, int>> events;
  // Read from the file after the run has ended, so only events that were really written count. An
  // event without a level gets 0 and so still shows up in the comparison.
  for (const auto& e : AnalyticsClient::readEvents(fp.dataDir() / AnalyticsClient::kFileName))
    events.emplace_back(e["event"], e["params"].value("level", 0));
  // The whole list is compared, so a missing, repeated, extra or misplaced event fails the test.
  // The last entry comes from pressing Next.
  EXPECT_EQ(events, (std::vector<std::pair<std::string, int>>{{"level_start", 4}, {"level_complete", 4}, {"level_start", 5}}));
  EXPECT_EQ(r.state()["prefs"]["Notificationtimerindex"], 9);
  EXPECT_EQ(r.state()["prefs"]["Stopnotification"], 1);
  // A separate run on the same data, so the reminders must have been stored by the first one to be
  // listed here.
  RunResult list = fp.run({"--notifications"});
  EXPECT_NE(list.out.find("9 reminders scheduled"), std::string::npos) << list.out;
}

// Once logged a warning and exited 0 (a full disk is covered by the PixelImage tests).
TEST(FrostpinRun, AScreenshotThatCannotBeWrittenFailsTheRun) {
  Frostpin fp;
  // A folder with the picture's name makes the first path impossible to write. The second path
  // fails for another reason, as its parent folder does not exist.
  std::filesystem::create_directory(fp.dataDir() / "taken.png");
  for (const std::string& file : {(fp.dataDir() / "taken.png").string(), (fp.dataDir() / "no-such-folder" / "shot.png").string()}) {
    RunResult r = fp.run({"--headless", "--fast", "--scene", "test-fixture", "--do", "wait 0.1; shot " + file});
    EXPECT_EQ(r.exitCode, 1) << file;
    // The message must quote the whole step with its path, so that the failing one can be found in
    // a longer script.
    EXPECT_NE(r.err.find("script step 'shot " + file + "': cannot write the screenshot"), std::string::npos)
        << r.err;
  }
}

}  // namespace
}  // namespace fp::test

namespace fp::test {
namespace {

// A player's first minute: the menu, the level selection, level 1 (the cart stops at the stones,
// the dynamite clears them), its level-complete page, Next into level 2, then home through the
// settings page.
TEST(FrostpinRun, MenuToLevelOneWonThenNextThenHome) {
  Frostpin fp;
  // The level is chosen through the grid and not with --level, so the pages and the loading in
  // between are part of the test. Dynamite is the option that wins level 1; the hammer and the
  // shovel lose it, as the table of real levels further down shows.
  RunResult r = fp.run({"--headless", "--no-render", "--fast", "--state", "--scene", "Menu", "--do",
                        "wait 1.2; press Canvas/MainMenu/Levels; wait 1.5; press Canvas/LevelSelection/Grid/Level1; "
                        "wait 10; press WorldLevels/Level01/UI/Bubble1/Options/Dynamite; wait 9; "
                        "press Canvas/LevelComplete/Next; wait 3; "
                        "press Canvas/Hud/Settings; wait 1; press Canvas/Settings/Home; wait 1"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const nlohmann::json s = r.state();
  EXPECT_EQ(s["scene"], "Menu");
  // Next moved on to level 2, and going home from there before playing it must leave that choice
  // as it is.
  EXPECT_EQ(s["prefs"]["selectedLevel"], 2);
  EXPECT_EQ(s["prefs"]["totalMoney"], 55) << "level 1's coins";
  EXPECT_EQ(s["prefs"]["currentProgress"], 20);
  // One level won, one step. Level 2 was only entered, so it adds nothing.
  EXPECT_EQ(s["prefs"]["progressCount"], 1);
}

// Levels 1 to 4 in order: levels 2, 3 and 4 each award a key (2 and 3 by a plain cart win), so
// the boss chest that the fourth level-complete page offers opens on the player's own three keys.
TEST(FrostpinRun, PlayingInOrderEarnsThreeKeysBeforeTheFirstChest) {
  Frostpin fp;
  RunResult r = fp.run({"--headless", "--no-render", "--fast", "--state", "--level", "1", "--do",
                        "wait 10; press WorldLevels/Level01/UI/Bubble1/Options/Dynamite; wait 9; "
                        "press Canvas/LevelComplete/Next; wait 5; press WorldLevels/Level02/UI/Options/Shovel; wait 9; "
                        "press Canvas/LevelComplete/Next; wait 5; press WorldLevels/Level03/BoulderPin/Pin; wait 3; "
                        "press WorldLevels/Level03/Gate1/Pin; wait 9; "
                        "press Canvas/LevelComplete/Next; wait 3; press WorldLevels/Level04/GateHolder/Gate; wait 1; "
                        "press WorldLevels/Level04/PinHolder/Pin; wait 14; press Canvas/LevelComplete/Boss; wait 1"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const nlohmann::json s = r.state();
  EXPECT_EQ(s["prefs"]["keysCollected"], 3);
  EXPECT_EQ(s["prefs"]["progressCount"], 4) << "the boss step";
  EXPECT_TRUE(has(s["popups"], "ChestBoxPanel")) << s.dump();
}

// Skip pressed on the HUD in the seconds between a win and its close once advanced the level a
// second time (level 10 won, then 12 stored): a won level ignores Skip. The advert front that
// plays the video lives in the splash scene, so this run starts there.
TEST(FrostpinRun, SkipAfterAWinDoesNotAdvanceTwice) {
  Frostpin fp;
  ASSERT_EQ(fp.run({"--headless", "--no-render", "--fast", "--frames", "2", "--level", "10"}).exitCode, 0);
  RunResult r = fp.run({"--headless", "--no-render", "--fast", "--state", "--scene", "Splash", "--do",
                        std::string(kFirstRunAnswers) + "wait 11; press Canvas/MainMenu/Play; wait 1.5; press Canvas/LevelSelection/Grid/Level10; "
                        "wait 7.5; press WorldLevels/Level10/BoulderPin/Pin; wait 2; press WorldLevels/Level10/Gate/Pin; "
                        "wait 0.5; press Canvas/Hud/Skip; wait 8"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const nlohmann::json s = r.state();
  EXPECT_TRUE(has(s["pages"], "LevelComplete")) << s.dump();
  EXPECT_EQ(s["prefs"]["selectedLevel"], 11);
  EXPECT_EQ(s["prefs"]["progressCount"], 1);
  EXPECT_NE(r.err.find("level 10 is already won: Skip does nothing"), std::string::npos);
}

}  // namespace
}  // namespace fp::test

namespace fp::test {
namespace {

// One outcome per level, and none left waiting: once a trap's boulder falls on the cart no lever
// saves it (a lever pressed meanwhile once won the level the boulder then crushed, and asked for a
// second interstitial); a stream that freezes spider and character in one frame loses; poured ice
// that comes to rest deciding nothing loses within 10 s of the last action; a gate left shut keeps
// the ice waiting until it opens.
TEST(FrostpinRun, ALevelHasOneOutcomeAndNeverSticks) {
  struct Case {
    const char* level;
    const char* script;
    const char* page;
    int storedAfter;
  };
  const Case cases[] = {
      {"7", "wait 5; press WorldLevels/Level07/Latch/Pin; wait 0.3; press WorldLevels/Level07/TrapPin/Pin; wait 0.3; "
            "press WorldLevels/Level07/Bridge/Board; wait 8", "LevelFailed", 7},
      {"11", "wait 5.5; press WorldLevels/Level11/TrapPin/Pin; wait 0.2; press WorldLevels/Level11/Saw1/Lever; wait 0.2; "
             "press WorldLevels/Level11/Saw2/Lever; wait 8", "LevelFailed", 11},
      {"34", "wait 4.5; press WorldLevels/Level34/Saw1/Lever; wait 0.5; press WorldLevels/Level34/Hook/Lever; wait 0.5; "
             "press WorldLevels/Level34/Saw2/Lever; wait 8", "LevelFailed", 34},
      // The pulled low pin once stood up through the high ramp and held the high boulder there.
      {"21", "wait 4.5; press WorldLevels/Level21/HighPin/Pin; wait 1; press WorldLevels/Level21/LowPin/Pin; wait 2.8; "
             "press WorldLevels/Level21/Gate/Pin; wait 6", "LevelFailed", 21},
      {"18", "wait 2.5; press WorldLevels/Level18/GateHolder/Gate; wait 0.5; press WorldLevels/Level18/PinHolder/Pin; wait 10",
       "LevelFailed", 18},
      {"18", "wait 2.5; press WorldLevels/Level18/Switch; wait 0.5; press WorldLevels/Level18/PinHolder/Pin; wait 4; "
             "press WorldLevels/Level18/GateHolder/Gate; wait 9", "LevelComplete", 19},
      {"31", "wait 2.5; press WorldLevels/Level31/Switch; wait 0.5; press WorldLevels/Level31/TankPin/Pin; wait 11.5",
       "LevelFailed", 31},
  };
  for (const Case& c : cases) {
    Frostpin fp;
    RunResult r = fp.run({"--headless", "--no-render", "--fast", "--state", "--seed", "1", "--level", c.level, "--do", c.script});
    ASSERT_EQ(r.exitCode, 0) << c.level << ": " << c.script << "\n" << r.err;
    const nlohmann::json s = r.state();
    EXPECT_TRUE(has(s["pages"], c.page)) << c.level << ": " << c.script << "\n" << s["pages"].dump();
    EXPECT_FALSE(has(s["pages"], std::string(c.page) == "LevelFailed" ? "LevelComplete" : "LevelFailed")) << c.level;
    EXPECT_EQ(s["prefs"]["selectedLevel"], c.storedAfter) << c.level << ": " << c.script;
    size_t asks = 0;
    for (size_t at = r.err.find("no advert front: no interstitial"); at != std::string::npos;
         at = r.err.find("no advert front: no interstitial", at + 1))
      ++asks;
    EXPECT_EQ(asks, 1u) << c.level << ": one outcome, one interstitial\n" << c.script;
  }
}

// The levels built in the world, won and lost as a player would, through the whole game scene.
TEST(FrostpinRun, RealLevelsAreWonAndLostFromTheGameScene) {
  struct Case {
    const char* level;
    const char* script;
    const char* page;  // shown at the end
    int storedAfter;   // the selected level
  };
  const Case cases[] = {
      {"1", "wait 10; press WorldLevels/Level01/UI/Bubble1/Options/Dynamite; wait 9", "LevelComplete", 2},
      {"1", "wait 10; press WorldLevels/Level01/UI/Bubble1/Options/Hammer; wait 4", "LevelFailed", 1},
      {"1", "wait 10; press WorldLevels/Level01/UI/Bubble1/Options/Shovel; wait 4", "LevelFailed", 1},
      {"4", "wait 3; press WorldLevels/Level04/GateHolder/Gate; wait 1; press WorldLevels/Level04/PinHolder/Pin; wait 12", "LevelComplete", 5},
      {"4", "wait 3; press WorldLevels/Level04/PinHolder/Pin; wait 8", "LevelFailed", 4},
      {"2", "wait 5; press WorldLevels/Level02/UI/Options/Shovel; wait 6", "LevelComplete", 3},
      {"2", "wait 5; press WorldLevels/Level02/UI/Options/Dynamite; wait 4", "LevelFailed", 2},
      {"3", "wait 5; press WorldLevels/Level03/BoulderPin/Pin; wait 3; press WorldLevels/Level03/Gate1/Pin; wait 6",
       "LevelComplete", 4},
      {"3", "wait 5; press WorldLevels/Level03/Gate1/Pin; wait 0.5; press WorldLevels/Level03/BoulderPin/Pin; wait 6",
       "LevelFailed", 3},
      {"6", "wait 5; press WorldLevels/Level06/Shelf/Board; wait 2.5; press WorldLevels/Level06/Gate/Pin; wait 6",
       "LevelComplete", 7},
      {"6", "wait 5; press WorldLevels/Level06/Gate/Pin; wait 6", "LevelFailed", 6},
      {"7", "wait 5; press WorldLevels/Level07/Bridge/Board; wait 0.5; press WorldLevels/Level07/Latch/Pin; wait 0.5; "
            "press WorldLevels/Level07/Bridge/Board; wait 6", "LevelComplete", 8},
      {"7", "wait 5; press WorldLevels/Level07/TrapPin/Pin; wait 6", "LevelFailed", 7},
      {"8", "wait 5; drag WorldLevels/Level08/Boulder 1010 690; wait 2; press WorldLevels/Level08/Barrier/Lever; wait 6",
       "LevelComplete", 9},
      {"8", "wait 5; drag WorldLevels/Level08/Boulder 380 690; wait 4", "LevelFailed", 8},
      {"8", "wait 5; press WorldLevels/Level08/Barrier/Lever; wait 4", "LevelFailed", 8},
      {"11", "wait 5.5; press WorldLevels/Level11/Saw1/Lever; wait 0.5; press WorldLevels/Level11/Saw2/Lever; wait 6",
       "LevelComplete", 12},
      {"11", "wait 5.5; press WorldLevels/Level11/TrapPin/Pin; wait 6", "LevelFailed", 11},
      {"10", "wait 7.5; press WorldLevels/Level10/BoulderPin/Pin; wait 2; press WorldLevels/Level10/Gate/Pin; wait 6",
       "LevelComplete", 11},
      {"10", "wait 4; press WorldLevels/Level10/BoulderPin/Pin; wait 3; press WorldLevels/Level10/Gate/Pin; wait 7",
       "LevelFailed", 10},
      {"10", "wait 11; press WorldLevels/Level10/BoulderPin/Pin; wait 2; press WorldLevels/Level10/Gate/Pin; wait 7",
       "LevelFailed", 10},
      {"10", "wait 4; press WorldLevels/Level10/Gate/Pin; wait 7", "LevelFailed", 10},
      {"14", "wait 4.5; press WorldLevels/Level14/PinLedge/Pin; wait 1; press WorldLevels/Level14/PinTrack/Pin; "
             "wait 1.5; press WorldLevels/Level14/Gate/Pin; wait 6", "LevelComplete", 15},
      {"14", "wait 4.5; press WorldLevels/Level14/PinTrack/Pin; wait 1.5; press WorldLevels/Level14/Gate/Pin; wait 6",
       "LevelFailed", 14},
      {"16", "wait 4.5; drag WorldLevels/Level16/Roof 405 860; wait 0.5; press WorldLevels/Level16/LongPin/Pin; wait 2; "
             "press WorldLevels/Level16/Gate/Pin; wait 6", "LevelComplete", 17},
      {"16", "wait 4.5; press WorldLevels/Level16/LongPin/Pin; wait 4", "LevelFailed", 16},
      // The roof dragged onto its ring once could not be taken off it again: the ring took the press.
      {"16", "wait 4.5; drag WorldLevels/Level16/Roof 405 860; wait 0.3; drag WorldLevels/Level16/Roof 700 860; "
             "wait 0.3; press WorldLevels/Level16/LongPin/Pin; wait 4", "LevelFailed", 16},
      {"21", "wait 4.5; press WorldLevels/Level21/LowPin/Pin; wait 1; press WorldLevels/Level21/MidPin/Pin; wait 3; "
             "press WorldLevels/Level21/Gate/Pin; wait 6", "LevelComplete", 22},
      {"21", "wait 4.5; press WorldLevels/Level21/HighPin/Pin; wait 4", "LevelFailed", 21},
      {"21", "wait 4.5; press WorldLevels/Level21/LowPin/Pin; wait 3.5; press WorldLevels/Level21/Gate/Pin; wait 6",
       "LevelFailed", 21},
      {"30", "wait 1; drag WorldLevels/Level30/Boulder 975 425; wait 2; press WorldLevels/Level30/BoulderPin/Pin; "
             "wait 2.5; press WorldLevels/Level30/Gate/Pin; wait 6.5", "LevelComplete", 31},
      // Dropped as the beam sweeps under the hopper: the boulder is batted aside.
      {"30", "wait 1; drag WorldLevels/Level30/Boulder 975 425; wait 1.5; press WorldLevels/Level30/BoulderPin/Pin; "
             "wait 3; press WorldLevels/Level30/Gate/Pin; wait 6.5", "LevelFailed", 30},
      {"32", "wait 1; press WorldLevels/Level32/RampPin/Pin; wait 0.5; press WorldLevels/Level32/Points/Board; wait 3; "
             "press WorldLevels/Level32/Gate/Pin; wait 6.5", "LevelComplete", 33},
      // The points left as they are: the boulder rolls back down the plank into the cart.
      {"32", "wait 1; press WorldLevels/Level32/RampPin/Pin; wait 8", "LevelFailed", 32},
      {"34", "wait 4.5; press WorldLevels/Level34/Saw1/Lever; wait 0.5; press WorldLevels/Level34/Latch/Pin; wait 0.5; "
             "press WorldLevels/Level34/Saw2/Lever; wait 6", "LevelComplete", 35},
      {"34", "wait 4.5; press WorldLevels/Level34/Hook/Lever; wait 4", "LevelFailed", 34},
      {"36", "wait 1; drag WorldLevels/Level36/Boulder 800 455; wait 0.5; press WorldLevels/Level36/DropPin/Pin; "
             "wait 1.5; press WorldLevels/Level36/Barrier/Lever; wait 6.5", "LevelComplete", 37},
      // Dropped after the walking spider has gone out of reach: the barrier then loses.
      {"36", "wait 1; drag WorldLevels/Level36/Boulder 800 455; wait 10; press WorldLevels/Level36/DropPin/Pin; "
             "wait 2; press WorldLevels/Level36/Barrier/Lever; wait 9", "LevelFailed", 36},
      {"5", "wait 3; press WorldLevels/Level05/PinHolderRight/Pin; wait 1; press WorldLevels/Level05/PinHolderLeft/Pin; wait 9",
       "LevelComplete", 6},
      {"5", "wait 3; press WorldLevels/Level05/PinHolderLeft/Pin; wait 9", "LevelFailed", 5},
      {"17", "wait 3; press WorldLevels/Level17/Switch; wait 0.5; press WorldLevels/Level17/PinHolder/Pin; wait 8",
       "LevelComplete", 18},
      {"17", "wait 3; press WorldLevels/Level17/PinHolder/Pin; wait 4", "LevelFailed", 17},
      {"25",
       "wait 3; press WorldLevels/Level25/WaterPin/Pin; wait 0.5; press WorldLevels/Level25/LavaPin/Pin; wait 0.5; "
       "press WorldLevels/Level25/LidPin/Pin; wait 11",
       "LevelComplete", 26},
      {"25", "wait 3; press WorldLevels/Level25/LavaPin/Pin; wait 6", "LevelFailed", 25},
      {"26",
       "wait 3; press WorldLevels/Level26/BoltHolder/Pin; wait 0.5; press WorldLevels/Level26/LockHolder/Pin; wait 0.5; "
       "press WorldLevels/Level26/PinHolderRight/Pin; wait 8",
       "LevelComplete", 27},
      {"26", "wait 3; press WorldLevels/Level26/PinHolderLeft/Pin; wait 4", "LevelFailed", 26},
      {"12", "wait 2.5; press WorldLevels/Level12/TrapdoorHolder/Gate; wait 0.6; "
            "press WorldLevels/Level12/PinHolder/Pin; wait 10", "LevelComplete", 13},
      {"12", "wait 2.5; press WorldLevels/Level12/PinHolder/Pin; wait 4", "LevelFailed", 12},
      {"13", "wait 2.5; press WorldLevels/Level13/WaterPin/Pin; wait 1.5; "
            "press WorldLevels/Level13/LavaPin/Pin; wait 10", "LevelComplete", 14},
      {"13", "wait 2.5; press WorldLevels/Level13/LavaPin/Pin; wait 5", "LevelFailed", 13},
      {"15", "wait 2.5; press WorldLevels/Level15/WaterPin/Pin; wait 1; "
            "press WorldLevels/Level15/IcePin/Pin; wait 12", "LevelComplete", 16},
      {"15", "wait 2.5; press WorldLevels/Level15/IcePin/Pin; wait 11", "LevelFailed", 15},
      {"18", "wait 2.5; press WorldLevels/Level18/GateHolder/Gate; wait 0.4; press WorldLevels/Level18/Switch; "
            "wait 0.4; press WorldLevels/Level18/PinHolder/Pin; wait 10", "LevelComplete", 19},
      {"18", "wait 2.5; press WorldLevels/Level18/PinHolder/Pin; wait 4", "LevelFailed", 18},
      {"19", "wait 2.5; press WorldLevels/Level19/Switch; wait 0.4; "
            "press WorldLevels/Level19/PinHolder/Pin; wait 10", "LevelComplete", 20},
      {"19", "wait 2.5; press WorldLevels/Level19/PinHolder/Pin; wait 4", "LevelFailed", 19},
      {"20", "wait 2.5; press WorldLevels/Level20/PinHolder/Pin; wait 1.5; "
            "press WorldLevels/Level20/Switch; wait 10", "LevelComplete", 21},
      {"20", "wait 2.5; press WorldLevels/Level20/PinHolder/Pin; wait 5", "LevelFailed", 20},
      {"22", "wait 2.5; press WorldLevels/Level22/SwitchLeft; wait 0.3; press WorldLevels/Level22/SwitchRight; wait 0.3; "
            "press WorldLevels/Level22/PinHolderLeft/Pin; wait 0.5; press WorldLevels/Level22/PinHolderRight/Pin; wait 10", "LevelComplete", 23},
      {"22", "wait 2.5; press WorldLevels/Level22/SwitchLeft; wait 0.3; "
            "press WorldLevels/Level22/PinHolderLeft/Pin; wait 0.5; press WorldLevels/Level22/PinHolderRight/Pin; wait 4", "LevelFailed", 22},
      {"23", "wait 2.5; press WorldLevels/Level23/PinHolder/Pin; wait 3; press WorldLevels/Level23/Switch; wait 0.5; "
            "press WorldLevels/Level23/ShelfHolder/Pin; wait 10", "LevelComplete", 24},
      {"23", "wait 2.5; press WorldLevels/Level23/ShelfHolder/Pin; wait 0.5; press WorldLevels/Level23/Switch; wait 0.5; "
            "press WorldLevels/Level23/PinHolder/Pin; wait 8", "LevelFailed", 23},
      {"24", "wait 2.5; press WorldLevels/Level24/PinHolder/Pin; wait 1; press WorldLevels/Level24/Switch; wait 0.3; "
            "press WorldLevels/Level24/LockHolder/Pin; wait 2.5; press WorldLevels/Level24/PinHolder/Pin; wait 10", "LevelComplete", 25},
      {"24", "wait 2.5; press WorldLevels/Level24/LockHolder/Pin; wait 0.2; press WorldLevels/Level24/Switch; wait 0.3; "
            "press WorldLevels/Level24/PinHolder/Pin; wait 8", "LevelFailed", 24},
      {"28", "wait 2.5; press WorldLevels/Level28/ValveLeft; wait 0.6; press WorldLevels/Level28/ValveRight; "
            "wait 0.6; press WorldLevels/Level28/PinHolder/Pin; wait 10", "LevelComplete", 29},
      {"28", "wait 2.5; press WorldLevels/Level28/PinHolder/Pin; wait 4", "LevelFailed", 28},
      {"29", "wait 2.5; press WorldLevels/Level29/Switch; wait 0.3; press WorldLevels/Level29/Valve; wait 0.6; "
            "press WorldLevels/Level29/PinHolder/Pin; wait 10", "LevelComplete", 30},
      // The long way with the valve left shut: the ice drops through the hole onto the character.
      {"29", "wait 2.5; press WorldLevels/Level29/Switch; wait 0.3; press WorldLevels/Level29/PinHolder/Pin; wait 5",
       "LevelFailed", 29},
      {"31", "wait 2.5; press WorldLevels/Level31/Switch; wait 0.3; press WorldLevels/Level31/TankPin/Pin; "
            "wait 1.7; press WorldLevels/Level31/Switch; wait 12", "LevelComplete", 32},
      {"31", "wait 2.5; press WorldLevels/Level31/TankPin/Pin; wait 5", "LevelFailed", 31},
      {"33", "wait 2.5; press WorldLevels/Level33/Switch1; wait 0.3; press WorldLevels/Level33/Switch2; "
            "wait 0.3; press WorldLevels/Level33/PinHolder/Pin; wait 10", "LevelComplete", 34},
      {"33", "wait 2.5; press WorldLevels/Level33/Switch1; wait 0.3; "
            "press WorldLevels/Level33/PinHolder/Pin; wait 5", "LevelFailed", 33},
      {"35", "wait 1; press WorldLevels/Level35/LockHolder/Pin; wait 0.5; press WorldLevels/Level35/WaterPin/Pin; "
            "wait 0.5; press WorldLevels/Level35/LongPin/Pin; wait 10", "LevelComplete", 36},
      // The water pin knocks on its lock and springs back: no water, and the lava reaches the character.
      {"35", "wait 1; press WorldLevels/Level35/WaterPin/Pin; wait 0.5; press WorldLevels/Level35/LongPin/Pin; wait 6",
       "LevelFailed", 35},
      {"27", "wait 3; press WorldLevels/Level27/GateHolder/Gate; wait 0.5; press WorldLevels/Level27/Valve; "
            "wait 0.6; press WorldLevels/Level27/PinHolder/Pin; wait 8", "LevelComplete", 28},
      // The valve alone: the shut gate sends the ice straight down to the character.
      {"27", "wait 3; press WorldLevels/Level27/Valve; wait 0.6; press WorldLevels/Level27/PinHolder/Pin; wait 4",
       "LevelFailed", 27},
      {"37", "wait 3; press WorldLevels/Level37/Switch1; wait 0.5; press WorldLevels/Level37/Switch2; wait 0.5; "
            "press WorldLevels/Level37/GateHolder/Gate; wait 0.5; press WorldLevels/Level37/Valve; wait 10", "LevelComplete", 38},
      // The gate open but the second switch as it starts: its way runs back to the character.
      {"37", "wait 3; press WorldLevels/Level37/Switch1; wait 0.5; press WorldLevels/Level37/GateHolder/Gate; "
            "wait 0.5; press WorldLevels/Level37/Valve; wait 8", "LevelFailed", 37},
      // Level 9 once stuck for good when its top pin went back in mid-flow and out again.
      {"9", "wait 3; press WorldLevels/Level09/SpiderHolder/Pin; wait 0.5; press WorldLevels/Level09/PinHolder/Pin; "
            "wait 0.4; press WorldLevels/Level09/PinHolder/Pin; wait 1.5; press WorldLevels/Level09/PinHolder/Pin; wait 8",
       "LevelComplete", 10},
      {"9", "wait 3; press WorldLevels/Level09/PinHolder/Pin; wait 3; press WorldLevels/Level09/SpiderHolder/Pin; wait 8",
       "LevelComplete", 10},
      {"9", "wait 3; press WorldLevels/Level09/SideHolder/Pin; wait 0.5; press WorldLevels/Level09/PinHolder/Pin; wait 4",
       "LevelFailed", 9},
  };
  for (const Case& c : cases) {
    Frostpin fp;
    // One seed, so a failure here repeats; the solver's kept scripts play on another.
    RunResult r = fp.run({"--headless", "--no-render", "--fast", "--state", "--seed", "3", "--level", c.level, "--do", c.script});
    ASSERT_EQ(r.exitCode, 0) << c.level << ": " << c.script << "\n" << r.err;
    const nlohmann::json s = r.state();
    EXPECT_TRUE(has(s["pages"], c.page)) << c.level << ": " << c.script << "\n" << s.dump();
    EXPECT_EQ(s["prefs"]["selectedLevel"], c.storedAfter) << c.level << ": " << c.script;
  }
}

}  // namespace
}  // namespace fp::test
