// Scripted runs of the executable through the real scenes: the game services a player reaches
// from the menu, the back key on every page, the pages' buttons and the interstitial's timing.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "RunFrostpin.h"

namespace fp::test {
namespace {

const std::vector<std::string> kOffline{"--headless", "--no-render", "--fast", "--state", "--offline"};

std::vector<std::string> with(std::vector<std::string> args, std::initializer_list<std::string> more) {
  args.insert(args.end(), more);
  return args;
}

const LevelScripts& level(int n) {
  static const std::vector<LevelScripts> all = readLevelScripts();
  const auto it = std::find_if(all.begin(), all.end(), [n](const LevelScripts& l) { return l.level == n; });
  if (it == all.end()) throw std::runtime_error("no kept scripts for level " + std::to_string(n));
  return *it;
}

// From the menu of a first run (offline, the menu 8 s after the claim) into level n's play.
std::string firstRunToLevel(int n) {
  return std::string(kFirstRunAnswers) + "wait 9; press Canvas/MainMenu/Levels; wait 1.5; press Canvas/LevelSelection/Grid/Level" +
         std::to_string(n) + "; wait 6.5; ";
}

int count(const std::string& text, const std::string& line) {
  int n = 0;
  for (size_t at = text.find(line); at != std::string::npos; at = text.find(line, at + 1)) ++n;
  return n;
}

nlohmann::json readJson(const std::filesystem::path& file) {
  std::ifstream in(file);
  if (!in) return nullptr;
  return nlohmann::json::parse(in, nullptr, false);
}

// The menu signs the player in on a first run; the won level's achievement and score follow Next.
TEST(ServicesRun, TheMenuSignsInAndAWonLevelReportsItsAchievementAndScore) {
  Frostpin fp;
  RunResult menu = fp.run(with(kOffline, {"--do", std::string(kFirstRunAnswers) + "wait 9"}));
  ASSERT_EQ(menu.exitCode, 0) << menu.err;
  EXPECT_EQ(menu.state()["scene"], "Menu");
  EXPECT_EQ(menu.state()["prefs"]["IsGoogleAuthenticate"], "true");
  EXPECT_EQ(readJson(fp.dataDir() / "gameservices.json")["signedIn"], true);

  const LevelScripts& one = level(1);
  RunResult won = fp.run(with(kOffline, {"--seed", one.seed, "--do",
                                         "wait 10; press Canvas/MainMenu/Levels; wait 1.5; press Canvas/LevelSelection/Grid/Level1; "
                                         "wait 6.5; " + one.win + "; wait 6; press Canvas/LevelComplete/Next; wait 1"}));
  ASSERT_EQ(won.exitCode, 0) << won.err;
  EXPECT_EQ(won.state()["prefs"]["selectedLevel"], 2);
  const nlohmann::json profile = readJson(fp.dataDir() / "gameservices.json");
  EXPECT_EQ(profile["achievements"], nlohmann::json({"ach_first_freeze"})) << profile;
  EXPECT_EQ(profile["scores"]["frostpin_levels"], 1) << profile;
}

// The menu's Rate Us reaches the rate page the splash keeps for the run.
TEST(ServicesRun, TheMenusRateUsOpensTheRatePage) {
  Frostpin fp;
  RunResult r = fp.run(with(kOffline, {"--do", std::string(kFirstRunAnswers) +
                                                   "wait 10; press Canvas/MainMenu/Settings; wait 1; press Canvas/Settings/RateUs; "
                                                   "wait 1; press RatePage/PopUp/Stars/Star5; wait 0.3; press RatePage/PopUp/RateBtn; wait 1"}));
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const nlohmann::json s = r.state();
  EXPECT_EQ(s["scene"], "Menu");
  EXPECT_EQ(s["openedUrls"], nlohmann::json({"https://play.google.com/store/apps/details?id=com.frostpin.game"}));
  EXPECT_EQ(s["prefs"]["IsRated"], "true");
  EXPECT_FALSE(showsPopUp(s, "RatePage"));
  EXPECT_EQ(r.err.find("no RatePage in the run"), std::string::npos);
}

// The first run's text links take a press where they are drawn: the consent page's privacy link,
// then the gift's privacy, terms and quit.
TEST(ServicesRun, TheFirstRunPagesTextLinksTakePresses) {
  Frostpin fp;
  RunResult r = fp.run(with(kOffline, {"--do", "wait 0.5; press AdConsentPage/PopUp/PrivacyPolicy; wait 0.3; press AdConsentPage/PopUp/Decline; "
                                               "wait 0.3; press WelcomeGiftPage/PopUp/PrivacyPolicy; wait 0.3; "
                                               "press WelcomeGiftPage/PopUp/TermsOfUse; wait 0.3; press WelcomeGiftPage/PopUp/Quit; wait 0.3"}));
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const nlohmann::json s = r.state();
  EXPECT_EQ(s["openedUrls"], nlohmann::json({"https://frostpin.example/privacy", "https://frostpin.example/privacy",
                                             "https://frostpin.example/terms"}));
  EXPECT_EQ(s["quit"], true);
}

// The back key at a level's end does what Home does, and during play opens the settings.
TEST(ServicesRun, TheBackKeyAtTheEndOfALevelGoesHomeAndDuringPlayOpensTheSettings) {
  const LevelScripts& one = level(1);
  struct Case {
    const char* name;
    std::string play;  // from the level's start
    const char* scene;
    const char* page;  // shown afterwards
    const char* popUp;  // shown afterwards, or null
  };
  const Case cases[] = {
      {"won", one.win + "; wait 4; back; wait 3", "Menu", "MainMenu", nullptr},
      {"lost", one.loss + "; wait 2; back; wait 3", "Menu", "MainMenu", nullptr},
      {"playing", "wait 3; back; wait 1", "InGame", "Hud", "Settings"},
  };
  for (const Case& c : cases) {
    Frostpin fp;
    RunResult r = fp.run(with(kOffline, {"--seed", one.seed, "--do", firstRunToLevel(1) + c.play}));
    ASSERT_EQ(r.exitCode, 0) << c.name << "\n" << r.err;
    const nlohmann::json s = r.state();
    EXPECT_EQ(s["scene"], c.scene) << c.name;
    EXPECT_TRUE(showsPage(s, c.page)) << c.name << " " << s["pages"];
    if (c.popUp) {
      EXPECT_TRUE(showsPopUp(s, c.popUp)) << c.name << " " << s["popups"];
    }
    EXPECT_EQ(r.err.find("back key: left to the scene"), std::string::npos) << c.name;
  }
}

// Four wins bring the boss step, whose button opens the chest panel: the back key closes it at
// once, keys unspent. Next loads the next level at once (0.1 s, no loading scene); the first
// interstitial comes over level 3's page and the next one is AdDelay away.
TEST(ServicesRun, TheBackKeyClosesTheChestPanel) {
  std::string script = firstRunToLevel(1) + level(1).win;
  for (int n = 2; n <= 4; ++n) script += "; wait 6; press Canvas/LevelComplete/Next; wait 0.2; " + level(n).win;
  script += "; wait 6; press Canvas/LevelComplete/Boss; wait 1; back; wait 1";
  Frostpin fp;
  RunResult r = fp.run(with(kOffline, {"--seed", "1", "--do", script}));
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const nlohmann::json s = r.state();
  EXPECT_EQ(s["prefs"]["selectedLevel"], 5);
  EXPECT_EQ(s["prefs"]["keysCollected"], 3) << "levels 2 to 4 hold a key each; none was spent";
  EXPECT_TRUE(showsPage(s, "LevelComplete")) << s["pages"];
  EXPECT_FALSE(showsPopUp(s, "ChestBoxPanel")) << s["popups"];
  EXPECT_NE(r.err.find("back calls of page 'Canvas/LevelComplete/ChestBoxPanel'"), std::string::npos);
  EXPECT_EQ(r.err.find("back key: left to the scene"), std::string::npos);
}

// Built in, interstitials wait until level 3 is completed: wins 1 and 2 and their Next show none,
// level 3's page shows the first. Opening the settings during play shows none, even with the
// gap (AdDelay 90) long past.
TEST(ServicesRun, TheFirstInterstitialComesWithLevelThreesPageAndNoneWithTheSettings) {
  std::string script = firstRunToLevel(1) + level(1).win;
  for (int n = 2; n <= 3; ++n) script += "; wait 6; press Canvas/LevelComplete/Next; wait 0.2; " + level(n).win;
  Frostpin fp;
  RunResult won = fp.run(with(kOffline, {"--seed", "1", "--do", script + "; wait 1"}));
  ASSERT_EQ(won.exitCode, 0) << won.err;
  EXPECT_TRUE(showsPage(won.state(), "LevelComplete"));
  EXPECT_EQ(won.state()["prefs"]["selectedLevel"], 4);
  EXPECT_EQ(count(won.err, "Interstitial ad opened"), 1);
  EXPECT_GE(count(won.err, "interstitial held: level 3 not completed yet (adfromlvl 4)"), 2) << "the Next of levels 1 and 2";

  RunResult paused = fp.run(with(kOffline, {"--seed", "1", "--do", "wait 10; press Canvas/MainMenu/Levels; wait 1.5; press Canvas/LevelSelection/Grid/Level4; "
                                                                   "wait 6.5; wait 95; press Canvas/Hud/Settings; wait 1"}));
  ASSERT_EQ(paused.exitCode, 0) << paused.err;
  EXPECT_TRUE(showsPopUp(paused.state(), "Settings")) << paused.state()["popups"];
  EXPECT_EQ(count(paused.err, "Interstitial ad opened"), 0);
}

// The failed page's coin video ends in the coins-added pop-up; the player's next taps on the
// failed page's buttons (Skip first, where MORE COINS stood) land on the pop-up and start nothing.
TEST(ServicesRun, TapsOnTheFailedPagesButtonsUnderTheCoinsPopUpStartNoVideo) {
  const LevelScripts& one = level(1);
  Frostpin fp;
  RunResult r = fp.run(with(kOffline, {"--seed", one.seed, "--do",
                                       firstRunToLevel(1) + one.loss + "; wait 2; press Canvas/LevelFailed/Coins; wait 5.5; "
                                       "press Canvas/LevelFailed/Skip; wait 0.5; press Canvas/LevelFailed/Coins; wait 0.5; "
                                       "press Canvas/LevelFailed/Retry; wait 0.5; press Canvas/LevelFailed/Home; wait 0.5"}));
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const nlohmann::json s = r.state();
  EXPECT_EQ(s["promotion"]["coinsAddedPopUp"]["open"], true);
  EXPECT_EQ(s["scene"], "InGame");
  EXPECT_EQ(count(r.err, "rewarded video of the first advert network"), 0) << "no video from MORE COINS";
  EXPECT_EQ(r.err.find("ui: click 'CoinsAddedPopUp"), std::string::npos);
  EXPECT_EQ(s["promotion"]["coinsCredited"].size(), 2u) << "the gift and the failed page's video";
}

// The first start asks for full screen (a phone's screen follows); the desktop window stays a
// window until the player presses F11, which switches it on and off.
TEST(ServicesRun, TheDesktopWindowGoesFullScreenOnlyWithF11) {
  struct Case {
    const char* script;
    bool fullScreen;
  };
  for (const Case c : {Case{"wait 2", false}, Case{"wait 2; key F11; wait 0.2", true}, Case{"wait 2; key F11; wait 0.2; key F11; wait 0.2", false}}) {
    Frostpin fp;
    RunResult r = fp.run(with(kOffline, {"--do", c.script}));
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const nlohmann::json s = r.state();
    EXPECT_EQ(s["display"]["fullScreenAsked"], true) << c.script;
    EXPECT_EQ(s["prefs"]["EnableFullScreen"], 1) << c.script;
    EXPECT_EQ(s["display"]["fullScreen"], c.fullScreen) << c.script;
  }
}

}  // namespace
}  // namespace fp::test
