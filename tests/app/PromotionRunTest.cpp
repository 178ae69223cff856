// Scripted runs of the executable from the splash scene with the remote configuration: none
// (offline), and the sample folder served by a real local server.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <sstream>

#include "LocalServer.h"
#include "RunFrostpin.h"
#include "app/Registration.h"
#include "platform/data/ComponentRegistry.h"

namespace fp::test {
namespace {

std::string sampleFile(const std::string& name) {
  std::ifstream in(std::string(FP_ASSETS) + "/config-sample/" + name, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// The sample folder, its own addresses pointed at this server; `edit` may change a file's text.
void serveSample(LocalServer& server, const std::function<void(const std::string& file, std::string& text)>& edit = {}) {
  for (const char* xml : {"allcomman.xml", "Casual.xml"}) {
    std::string text = sampleFile(xml);
    const std::string from = "http://127.0.0.1:8000/";
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at)) text.replace(at, from.size(), server.url("/"));
    if (edit) edit(xml, text);
    server.text(std::string("/") + xml, text);
  }
  for (const char* png : {"menuad.png", "mg_snowdash.png", "mg_lavapop.png", "mg_gemcart.png"})
    server.bytes(std::string("/") + png, sampleFile(png), "image/png");
}

bool hasLine(const RunResult& r, const std::string& line) { return r.err.find(line) != std::string::npos; }

std::vector<std::string> splashRun(const LocalServer& server, std::vector<std::string> more) {
  std::vector<std::string> args{"--headless", "--no-render", "--fast", "--state", "--online", "--config-base", server.url("/")};
  args.insert(args.end(), more.begin(), more.end());
  return args;
}

TEST(PromotionRun, ConfigBaseThatCannotBeFetchedIsRefused) {
  Frostpin fp;
  RunResult r = fp.run({"--headless", "--no-render", "--config-base", "http://198.51.100.7/cfg/", "--seconds", "0.1"});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.err.find("--config-base 'http://198.51.100.7/cfg/': plain http to a host that is not loopback"), std::string::npos) << r.err;
}

TEST(PromotionRun, OfflineTheMenuOpensAfterEightSeconds) {
  Frostpin fp;
  RunResult early = fp.run({"--headless", "--no-render", "--fast", "--state", "--offline", "--seconds", "7.9"});
  ASSERT_EQ(early.exitCode, 0) << early.err;
  EXPECT_EQ(early.state()["scene"], "Splash");
  RunResult r = fp.run({"--headless", "--no-render", "--fast", "--state", "--offline", "--seconds", "8.2"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const nlohmann::json s = r.state();
  EXPECT_EQ(s["scene"], "Menu");
  EXPECT_EQ(s["promotion"]["config"]["menuAdImg"], nullptr);
  EXPECT_EQ(s["promotion"]["config"]["AdDelay"], 90);
  EXPECT_EQ(s["promotion"]["menuAdPage"]["open"], false);
  EXPECT_NE((r.out + r.err).find("No Internet Connection to get XML data"), std::string::npos);
}

// The menu as soon as the advert image is in; the advert once; pressing it opens its target.
TEST(PromotionRun, SampleConfigurationBringsTheMenuAdvert) {
  LocalServer server;
  serveSample(server);
  Frostpin fp;
  RunResult r = fp.run(splashRun(server, {"--do", std::string(kFirstRunAnswers) + "wait 6; press MenuAdPage/Frame/Advert; wait 0.5"}));
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const nlohmann::json s = r.state();
  EXPECT_EQ(s["scene"], "Menu");
  const nlohmann::json& c = s["promotion"]["config"];
  EXPECT_EQ(c["menuAdImg"], "900x1350");
  EXPECT_EQ(c["AdDelay"], 60);
  EXPECT_EQ(c["RateCoins"], 300);
  EXPECT_EQ(c["MgImgList"], nlohmann::json({"256x256", "256x256", "256x256"}));
  EXPECT_EQ(c["IsMenuAdOpened"], true);
  EXPECT_EQ(s["openedUrls"], nlohmann::json({"https://play.google.com/store/apps/details?id=com.frostpin.sample.snowdash"}));
  EXPECT_EQ(s["promotion"]["menuAdPage"]["open"], false);
  EXPECT_NE(r.err.find("MenuAdLink=market://details?id=com.frostpin.sample.snowdash"), std::string::npos);

  // The menu came before the splash's 8 s.
  RunResult quick = fp.run(splashRun(server, {"--seconds", "7"}));
  ASSERT_EQ(quick.exitCode, 0) << quick.err;
  EXPECT_EQ(quick.state()["scene"], "Menu");
  EXPECT_EQ(quick.state()["promotion"]["config"]["IsMenuAdOpened"], true);
}

// The advert image arriving does not open the menu over the welcome gift of a first run; the
// claim does, at once, since the image is in.
TEST(PromotionRun, FirstRunWaitsOnTheGiftEvenWithTheAdvertImageIn) {
  LocalServer server;
  serveSample(server);
  Frostpin fp;
  RunResult held = fp.run(splashRun(server, {"--seconds", "6"}));
  ASSERT_EQ(held.exitCode, 0) << held.err;
  EXPECT_EQ(held.state()["scene"], "Splash");
  EXPECT_EQ(held.state()["promotion"]["config"]["menuAdImg"], "900x1350");
  EXPECT_TRUE(showsPopUp(held.state(), "WelcomeGiftPage"));

  Frostpin claimed;
  RunResult r = claimed.run(splashRun(server, {"--do", std::string(kFirstRunAnswers) + "wait 1.5"}));
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.state()["scene"], "Menu");
}

// Each failed page opens the strip on the next game, and the turn survives restarts.
TEST(PromotionRun, MoreGamesStripTakesTurnsAcrossRestarts) {
  LocalServer server;
  serveSample(server);
  Frostpin fp;
  const std::string loseLevel1 = "wait 6; press MenuAdPage/Close; wait 0.5; press Canvas/MainMenu/Levels; wait 1.5; "
                                 "press Canvas/LevelSelection/Grid/Level1; wait 10; "
                                 "press WorldLevels/Level01/UI/Bubble1/Options/Hammer; wait 4";
  std::vector<nlohmann::json> shown;
  for (int run = 0; run < 4; ++run) {
    // The first run answers the first-run pages; later ones go straight to the menu.
    RunResult r = fp.run(splashRun(server, {"--do", run == 0 ? kFirstRunAnswers + loseLevel1 : loseLevel1}));
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const nlohmann::json state = r.state();
    const nlohmann::json& strip = state["promotion"]["moreGamesStrip"];
    EXPECT_EQ(strip["built"], true);
    EXPECT_EQ(strip["open"], true);
    shown.push_back(strip["buttonsShown"]);
  }
  EXPECT_EQ(shown, (std::vector<nlohmann::json>{{0}, {1}, {2}, {0}}));
}

// The back key closes the page on top first (the menu advert, through its close button), then
// asks whether to quit; the web views are only closed by it (tests/pages/BackKeyTest.cpp).
TEST(PromotionRun, BackKeyClosesTheMenuAdvertThenAsksToQuit) {
  LocalServer server;
  serveSample(server);
  Frostpin fp;
  RunResult r = fp.run(splashRun(server, {"--do", std::string(kFirstRunAnswers) + "wait 6; back; wait 0.2; back; wait 1"}));
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const nlohmann::json s = r.state();
  EXPECT_EQ(s["scene"], "Menu");
  EXPECT_EQ(s["promotion"]["config"]["IsMenuAdOpened"], true);
  EXPECT_EQ(s["promotion"]["menuAdPage"]["open"], false);
  EXPECT_TRUE(showsPopUp(s, "ExitInNoNet")) << s["popups"];
  std::vector<std::string> calls;
  for (const auto& c : s["promotion"]["bridgeCalls"]) calls.push_back(c["method"]);
  EXPECT_EQ(calls, (std::vector<std::string>{"SetToastObj", "LoadDummyExitView", "LoadDummyMoreGamesView"}));
  EXPECT_EQ(s["promotion"]["desktopWebView"]["shown"], "none");
}

// The sample menu reads the served configuration too: More Games shows its address, and the back
// key closes the view (once; the next press has no view to close).
TEST(PromotionRun, TheSampleMenusMoreGamesShowsTheConfiguredAddressAndBackClosesIt) {
  LocalServer server;
  serveSample(server);
  Frostpin fp;
  RunResult shown = fp.run(splashRun(server, {"--scene", "MenuSample", "--do", "wait 3; press Canvas/MoreGames; wait 0.5"}));
  ASSERT_EQ(shown.exitCode, 0) << shown.err;
  const nlohmann::json open = shown.state()["promotion"];
  EXPECT_EQ(open["config"]["MgLink"], "https://frostpin.example/moregames");
  EXPECT_EQ(open["desktopWebView"], nlohmann::json::parse(R"({"shown": "moreGames", "address": "https://frostpin.example/moregames"})"));
  EXPECT_EQ(open["bridgeCalls"].back()["args"], nlohmann::json({"https://frostpin.example/moregames", "com.frostpin.game"}));

  RunResult closed = fp.run(splashRun(server, {"--scene", "MenuSample", "--do", "wait 3; press Canvas/MoreGames; wait 0.5; back; wait 0.5"}));
  ASSERT_EQ(closed.exitCode, 0) << closed.err;
  const nlohmann::json promo = closed.state()["promotion"];
  EXPECT_EQ(promo["webViews"]["showWebView"], false);
  EXPECT_EQ(promo["desktopWebView"]["shown"], "none");
  EXPECT_EQ(promo["bridgeCalls"].back()["method"], "hideWebView");
}

// The interstitial gap counts from an advert that opened: the failed page's delayed show step
// (the player has not seen a win, so nothing opens) does not hold back the advert on the first
// win's Next. With adfromlvl="1" adverts may come from the first level.
TEST(PromotionRun, TheGapCountsOnlyFromAnAdvertThatOpened) {
  LocalServer server;
  serveSample(server, [](const std::string& file, std::string& text) {
    if (file != "allcomman.xml") return;
    const std::string from = R"(Addelay="60")";
    text.replace(text.find(from), from.size(), R"(Addelay="60" adfromlvl="1")");
  });
  std::string lose1, win1;
  for (const LevelScripts& l : readLevelScripts())
    if (l.level == 1) lose1 = l.loss, win1 = l.win;
  Frostpin fp;
  const std::string script = std::string(kFirstRunAnswers) +
                             "wait 6; press MenuAdPage/Close; wait 0.5; press Canvas/MainMenu/Levels; wait 1.5; "
                             "press Canvas/LevelSelection/Grid/Level1; wait 6.5; " + lose1 + "; wait 2; press Canvas/LevelFailed/Retry; wait 6.5; " +
                             win1 + "; wait 6; press Canvas/LevelComplete/Next; wait 2";
  RunResult r = fp.run(splashRun(server, {"--seed", "1", "--do", script}));
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const nlohmann::json c = r.state()["promotion"]["config"];
  EXPECT_EQ(c["AdFromLevel"], 1);
  EXPECT_TRUE(hasLine(r, "----------- ShowAd: interstitial of the first advert network")) << "the failed page's show step ran";
  EXPECT_TRUE(hasLine(r, "Interstitial ad opened")) << r.err;
  EXPECT_FALSE(hasLine(r, "s to the next one"));
  EXPECT_TRUE(c["lastInterstitialOpened"].is_number());
}

// --- rewards and prompts, played from the splash scene --------------------------------------------

// The pages a build has decide what a fresh install's run meets on its way: the advert question
// and the welcome gift before the menu, the rate page after the configured level.
bool built(const std::string& type) {
  static const std::unique_ptr<ComponentRegistry> registry = [] {
    auto r = std::make_unique<ComponentRegistry>();
    app::registerAllComponents(*r);
    return r;
  }();
  return registry->find(type) != nullptr;
}

// Online (the configuration base refuses at once, so the scene's own prompt levels hold: the rate
// prompt after level 3 as the level-complete page's Next passes it, that is after winning level 2).
// A new player: menu, level 2 won by its kept script, Next (the rate page closed when there is
// one); level 3 lost with the track pin first, the failed page's coin video
// watched. The loading scene takes 4 s from the level grid.
std::vector<std::string> rewardsRun() {
  std::string win2;
  for (const LevelScripts& l : readLevelScripts())
    if (l.level == 2) win2 = l.win;
  EXPECT_FALSE(win2.empty());
  // Reached through Next, level 3's cart may already wait at its stop when the track pin goes; the
  // boulder's pin then sends it into the spider, so the line loses either way.
  const std::string loss3 =
      "wait 1; press WorldLevels/Level03/Gate1/Pin; wait 1.5; press WorldLevels/Level03/BoulderPin/Pin; wait 6";
  std::string script;
  if (built("AdConsentPage")) script += "wait 0.5; press AdConsentPage/PopUp/Decline; wait 0.2; ";
  if (built("WelcomeGiftPage")) script += "press WelcomeGiftPage/PopUp/ClaimBtn; ";
  script += "wait 10.5; press Canvas/MainMenu/Levels; wait 1.5; press Canvas/LevelSelection/Grid/Level2; wait 4; " + win2 +
            "; wait 4; press Canvas/LevelComplete/Next; ";
  script += built("RatePage") ? "wait 6; press RatePage/PopUp/Close; wait 0.3; " : "wait 4.6; ";
  script += loss3 + "; press Canvas/LevelFailed/Coins; wait 5.5";
  return {"--headless", "--no-render", "--fast", "--state", "--online", "--seed", "1", "--config-base",
          "http://127.0.0.1:1/", "--do", script};
}

TEST(PromotionRun, WinTheConfiguredLevelThenAFailedPageVideoPaysOnceWithThePopUp) {
  Frostpin fp;
  RunResult r = fp.run(rewardsRun());
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const nlohmann::json s = r.state();
  const nlohmann::json& promo = s["promotion"];

  // The rate prompt reaches the rate page when the build has one; without it the prompt is made
  // and dropped with its line.
  int ratePrompts = 0;
  for (const auto& p : promo["popUpsShown"]) ratePrompts += p["popUp"] == "RatePage";
  if (built("RatePage")) {
    EXPECT_EQ(ratePrompts, 1) << r.err;
  } else {
    EXPECT_EQ(ratePrompts, 0);
    EXPECT_TRUE(hasLine(r, "AdManager: no RatePage in the run; the rate prompt is not shown")) << r.err;
  }

  // No interstitial: none over the first win, and on Next and the loss the player has not yet
  // completed level 3 (the built-in first level of adverts is 4).
  EXPECT_EQ(r.err.find("Interstitial ad opened"), std::string::npos);
  EXPECT_TRUE(hasLine(r, "interstitial held: the player has not seen a win yet"));
  EXPECT_TRUE(hasLine(r, "interstitial held: level 3 not completed yet (adfromlvl 4)"));

  // The video's 1000 coins, once, with the pop-up over the failed page (after the welcome gift's
  // coins, when the build has the gift).
  nlohmann::json videoCredits = nlohmann::json::array();
  for (const auto& c : promo["coinsCredited"])
    if (c["type"] != "WelcomeGift") videoCredits.push_back(c);
  ASSERT_EQ(videoCredits.size(), 1u) << promo["coinsCredited"];
  EXPECT_EQ(videoCredits[0]["coins"], 1000);
  EXPECT_EQ(videoCredits[0]["desc"], "WatchVideo");
  EXPECT_EQ(videoCredits[0]["type"], "Coins");
  EXPECT_EQ(s["prefs"]["totalMoney"], videoCredits[0]["total"]);
  EXPECT_TRUE(showsPage(s, "LevelFailed"));
  EXPECT_EQ(promo["coinsAddedPopUp"]["open"], true);
  int coinPopUps = 0;
  for (const auto& p : promo["popUpsShown"]) coinPopUps += p["popUp"] == "CoinsAddedPopUp" && p["detail"] == "1000 WatchVideo";
  EXPECT_EQ(coinPopUps, 1);
}

TEST(PromotionRun, TheSampleMenusFollowButtonPressedTwicePaysOnce) {
  Frostpin fp;
  RunResult r = fp.run({"--headless", "--no-render", "--fast", "--state", "--offline", "--scene", "MenuSample", "--do",
                        "wait 0.5; press Canvas/Like; wait 0.5; press Canvas/Like; wait 2.5"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const nlohmann::json s = r.state();
  EXPECT_EQ(s["openedUrls"].size(), 2u);
  EXPECT_EQ(s["promotion"]["coinsCredited"],
            nlohmann::json::parse(R"([{"coins": 100, "desc": "Sharing", "type": "Coins", "total": 100}])"));
  EXPECT_EQ(s["prefs"]["FacebookUsed"], "true");
  EXPECT_EQ(s["promotion"]["coinsAddedPopUp"]["open"], true);
}

// The menu's panel offers one service at a time: a press follows it and the next one takes its place.
TEST(PromotionRun, TheMenusSocialButtonFollowsAndMovesOn) {
  Frostpin fp;
  std::string script;
  if (built("AdConsentPage")) script += "wait 0.5; press AdConsentPage/PopUp/Decline; wait 0.2; ";
  if (built("WelcomeGiftPage")) script += "press WelcomeGiftPage/PopUp/ClaimBtn; ";
  RunResult r = fp.run({"--headless", "--no-render", "--fast", "--state", "--offline", "--do",
                        script + "wait 10.5; press Canvas/MainMenu/SocialBtns/FacebookBtn; wait 2.2"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const nlohmann::json s = r.state();
  EXPECT_EQ(s["openedUrls"], nlohmann::json::parse(R"(["https://social.frostpin.example/frostpin"])"));
  EXPECT_EQ(s["promotion"]["socialButton"], 1);
  EXPECT_EQ(s["promotion"]["coinsCredited"].back()["coins"], 100);
  EXPECT_EQ(s["promotion"]["coinsCredited"].back()["desc"], "Sharing");
  EXPECT_EQ(s["promotion"]["coinsAddedPopUp"]["open"], true);
}

}  // namespace
}  // namespace fp::test
