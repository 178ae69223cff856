// Scripted runs of the executable through the pages a player meets: the first run's welcome gift,
// the rate prompt after its level, and the exit question on the back key.
#include <gtest/gtest.h>

#include <algorithm>

#include "RunFrostpin.h"

namespace fp::test {
namespace {

// Connected, with a configuration base that refuses at once: the scene's own prompt levels
// (rate after winning level 2, the controller passing the next level, 3).
const std::vector<std::string> kOnline{"--headless", "--no-render", "--fast", "--state", "--online", "--config-base",
                                       "http://127.0.0.1:9/"};
const std::vector<std::string> kOffline{"--headless", "--no-render", "--fast", "--state", "--offline"};

std::vector<std::string> with(std::vector<std::string> args, std::initializer_list<std::string> more) {
  args.insert(args.end(), more);
  return args;
}

TEST(PagesRun, FirstRunWaitsOnTheGiftWhichCreditsItsCoinsAndOpensTheMenu) {
  Frostpin waiting;
  RunResult held = waiting.run(with(kOffline, {"--seconds", "12"}));
  ASSERT_EQ(held.exitCode, 0) << held.err;
  EXPECT_EQ(held.state()["scene"], "Splash") << "the menu waits on the gift";
  EXPECT_TRUE(showsPopUp(held.state(), "WelcomeGiftPage"));
  EXPECT_TRUE(showsPopUp(held.state(), "AdConsentPage"));

  Frostpin fp;
  RunResult r = fp.run(with(kOffline, {"--do", std::string(kFirstRunAnswers) + "wait 9"}));
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const nlohmann::json s = r.state();
  EXPECT_EQ(s["scene"], "Menu");
  EXPECT_EQ(s["prefs"]["totalMoney"], 500);
  EXPECT_EQ(s["prefs"]["IsGotWelcomeGift"], "true");
  EXPECT_EQ(s["prefs"]["UserConsent"], 2);
  EXPECT_EQ(s["promotion"]["coinsCredited"],
            nlohmann::json::parse(R"([{"coins": 500, "desc": "WelcomeGift", "type": "WelcomeGift", "total": 500}])"));
  EXPECT_EQ(s["promotion"]["coinsAddedPopUp"]["open"], false);
  EXPECT_EQ(s["popups"], nlohmann::json::array());

  // The next start offers neither page again.
  RunResult again = fp.run(with(kOffline, {"--seconds", "8.5"}));
  ASSERT_EQ(again.exitCode, 0) << again.err;
  EXPECT_EQ(again.state()["scene"], "Menu");
  EXPECT_EQ(again.state()["popups"], nlohmann::json::array());
  EXPECT_EQ(again.state()["prefs"]["totalMoney"], 500);
}

// Level 2 is won by its solved script (tests/levels), 6.5 s after its button: the loading scene.
TEST(PagesRun, RatePromptAfterItsLevelFourStarsOpenTheStore) {
  const std::vector<LevelScripts> all = readLevelScripts();
  const auto level2 = std::find_if(all.begin(), all.end(), [](const LevelScripts& l) { return l.level == 2; });
  ASSERT_NE(level2, all.end());
  Frostpin fp;
  const std::string script = std::string(kFirstRunAnswers) +
                             "wait 9; press Canvas/MainMenu/Levels; wait 1.5; press Canvas/LevelSelection/Grid/Level2; "
                             "wait 6.5; " + level2->win + "; wait 6; "
                             "press Canvas/LevelComplete/Next; wait 6.5; press RatePage/PopUp/Stars/Star4; wait 0.3; "
                             "press RatePage/PopUp/RateBtn; wait 3";
  RunResult r = fp.run(with(kOnline, {"--seed", level2->seed, "--do", script}));
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const nlohmann::json s = r.state();
  EXPECT_EQ(s["scene"], "InGame");
  EXPECT_EQ(s["openedUrls"], nlohmann::json({"https://play.google.com/store/apps/details?id=com.frostpin.game"}));
  EXPECT_EQ(s["prefs"]["IsRated"], "true");
  EXPECT_FALSE(showsPopUp(s, "RatePage"));
  bool prompted = false;
  for (const auto& p : s["promotion"]["popUpsShown"]) prompted = prompted || p["popUp"] == "RatePage";
  EXPECT_TRUE(prompted) << s["promotion"]["popUpsShown"];
}

TEST(PagesRun, BackKeyOpensAndClosesTheExitQuestionInTheMenu) {
  Frostpin fp;
  RunResult open = fp.run(with(kOffline, {"--do", std::string(kFirstRunAnswers) + "wait 9; back; wait 1"}));
  ASSERT_EQ(open.exitCode, 0) << open.err;
  EXPECT_EQ(open.state()["scene"], "Menu");
  EXPECT_TRUE(showsPopUp(open.state(), "ExitInNoNet")) << open.state()["popups"];

  RunResult closed = fp.run(with(kOffline, {"--do", "wait 9; back; wait 0.1; back; wait 0.5"}));
  ASSERT_EQ(closed.exitCode, 0) << closed.err;
  EXPECT_FALSE(showsPopUp(closed.state(), "ExitInNoNet"));
  EXPECT_EQ(closed.state()["quit"], false);

  // Elsewhere the back key closes the page on top: the level selection goes back to the menu.
  RunResult levels = fp.run(with(kOffline, {"--do", "wait 10; press Canvas/MainMenu/Levels; wait 1.5; back; wait 1"}));
  ASSERT_EQ(levels.exitCode, 0) << levels.err;
  EXPECT_TRUE(showsPage(levels.state(), "MainMenu")) << levels.state()["pages"];
  EXPECT_FALSE(showsPage(levels.state(), "LevelSelection"));
  EXPECT_FALSE(showsPopUp(levels.state(), "ExitInNoNet"));

  RunResult yes = fp.run(with(kOffline, {"--do", "wait 9; back; wait 1.2; press ExitPopUp/ExitInNoNet/PopUp/YesBtn; wait 1"}));
  ASSERT_EQ(yes.exitCode, 0) << yes.err;
  EXPECT_EQ(yes.state()["quit"], true);
}

}  // namespace
}  // namespace fp::test
