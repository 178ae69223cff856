/*
 * Checks the way from start-up to a level: the splash opens the menu, the menu switches pages
 * behind a timed click gate, and a level button leads through the loading scene to the game scene.
 * The menu cases advance game time in small steps because taps and page changes depend on delays.
 * The target scene is held in a static of the loading class, so it outlives a single test.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "FlowFixture.h"
#include "core/GameData.h"
#include "flow/Loading.h"
#include "flow/UiHandler.h"
#include "platform/prefs/Prefs.h"
#include "promotion/AdManager.h"

using fp::Loading;
using fp::UiHandler;
using fp::test::FlowGame;

namespace {

// The order of the pages matters, since the tests read them by index: 0 main menu, 1 level
// selection, 2 victory. The caller must run a frame before the first page shows.
UiHandler& buildMenu(FlowGame& game) {
  auto& ui = game.create("UiHandler").addComponent<UiHandler>();
  for (const char* page : {"MainMenu", "LevelSelection", "Victory"}) ui.allPages.push_back(&game.create(page));
  return ui;
}

std::vector<bool> shown(const UiHandler& ui) {
  std::vector<bool> out;
  for (auto* p : ui.allPages) out.push_back(p->activeSelf());
  return out;
}

// The gate starts clear and opens 1 s after a page is shown; Play leaves it set (so the level
// page is live at once), Back clears it at the tap.
TEST(UiHandler, TheClickGateFollowsTheMenuSteps) {
  FlowGame game;
  auto& ui = buildMenu(game);
  game.frames(1);
  EXPECT_EQ(shown(ui), (std::vector<bool>{true, false, false}));
  // This tap comes while the gate is still clear and must leave nothing pending; 0.5 s and 0.6 s
  // together then pass the 1 s mark.
  ui.OnPlayClick();
  game.run(0.5f);
  EXPECT_EQ(shown(ui), (std::vector<bool>{true, false, false})) << "tap within the first second";
  game.run(0.6f);
  ASSERT_TRUE(ui.canClick);
  ui.OnPlayClick();
  EXPECT_TRUE(ui.canClick) << "Play leaves the gate set";
  game.run(0.31f);
  EXPECT_EQ(shown(ui), (std::vector<bool>{false, true, false}));
  EXPECT_TRUE(ui.canClick) << "the change that Play made leaves it set too";
  ui.OnBackClick();
  EXPECT_FALSE(ui.canClick) << "Back clears the gate at once";
  ui.OnLevelsClick();
  game.run(0.31f);
  EXPECT_EQ(shown(ui), (std::vector<bool>{true, false, false})) << "the tap after Back did nothing";
  EXPECT_FALSE(ui.isInvoking("ShowLevelsSelection"));
}

TEST(UiHandler, BackTappedTwiceShowsTheMenuOnce) {
  FlowGame game;
  auto& ui = buildMenu(game);
  game.frames(1);
  // Each page shown needs its own second before the gate opens, hence the same wait again after
  // the level page.
  game.run(1.1f);
  ui.ShowLevelsSelection();
  game.run(1.1f);
  game.log.clear();
  int menus = 0;
  ui.OnBackClick();
  ui.OnBackClick();
  EXPECT_FALSE(ui.canClick);
  EXPECT_EQ(ui.isInvoking("ShowMenu"), true);
  // Counts changes from hidden to shown frame by frame, which a single look at the end could not
  // tell.
  for (int i = 0; i < 30; ++i) {
    const bool before = ui.allPages[0]->activeSelf();
    game.frames(1);
    if (!before && ui.allPages[0]->activeSelf()) ++menus;
  }
  EXPECT_EQ(menus, 1);
}

TEST(UiHandler, LevelButtonStoresTheLevelAndOpensTheLoadingScene) {
  FlowGame game;
  auto& ui = buildMenu(game);
  game.frames(1);
  // Called one frame in, while the gate is still clear, so a level button does not wait for it.
  ui.LoadLevel(12);
  game.frames(1);
  EXPECT_EQ(fp::GameData::GetSelectedLevel(), 12);
  EXPECT_EQ(Loading::nextlevel, "InGame");
  EXPECT_EQ(game.sceneName(), "Loading");
}

TEST(Loading, BarAndTextRunAheadOfTheLoad) {
  struct Case {
    float p, bar;
    int text;
  };
  // The bar values fit p * 1.15 held at 1; the texts fit p / 0.9 in percent, rounded up and not
  // held at 100. So 0.25 gives 0.2875 and 27.8, shown as 28, and 1.0 gives 112.
  const Case cases[] = {{0.0f, 0.0f, 0}, {0.25f, 0.2875f, 28}, {0.5f, 0.575f, 56},
                        {0.87f, 1.0f, 97}, {0.9f, 1.0f, 100}, {1.0f, 1.0f, 112}};
  for (const Case& c : cases) {
    EXPECT_NEAR(Loading::barValue(c.p), c.bar, 1e-6f) << c.p;
    EXPECT_EQ(Loading::textValue(c.p), c.text) << c.p;
  }
}

TEST(Loading, WithNoTargetItLoadsTheGameScene) {
  FlowGame game;
  // An earlier test may have left a target in this static.
  Loading::nextlevel.clear();
  auto& loading = game.create("Loading").addComponent<Loading>();
  loading.progressTxt = &game.create("Text").addComponent<fp::Text>();
  game.frames(1);
  EXPECT_EQ(Loading::nextlevel, "InGame");
  game.run(0.2f);
  ASSERT_TRUE(loading.AsyncOperationObj);
  auto op = loading.AsyncOperationObj;
  // The file is parsed on a worker thread: give it real time, a frame at a time.
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  // The deadline turns a load that never finishes into a failed scene check instead of an endless
  // loop.
  while (!op->isDone() && std::chrono::steady_clock::now() < until) {
    game.frames(1);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_EQ(game.sceneName(), "InGame");
}

}  // namespace

namespace {

TEST(StartUp, TheSplashOpensTheMenuAfterEightSecondsAndOnlyOnce) {
  FlowGame game;
  auto& ads = game.create("AdManager").addComponent<fp::AdManager>();
  game.frames(1);
  EXPECT_EQ(fp::Prefs::current().getString("IsGotWelcomeGift"), "true");
  game.run(7.9f);
  EXPECT_EQ(game.sceneName(), "");
  game.run(0.2f);
  EXPECT_EQ(game.sceneName(), "Menu");
  EXPECT_TRUE(ads.IsMenuLoaded);
  ads.LoadFirstScene();
  // Longer than the 8 s splash, so a second load would have had time to reach the log.
  game.run(9.0f);
  EXPECT_EQ(game.log.count("scene 'Menu' loaded (build index 1)"), 1);
}

}  // namespace
