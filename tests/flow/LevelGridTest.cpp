#include <gtest/gtest.h>

#include "FlowFixture.h"
#include "core/GameData.h"
#include "flow/LevelGrid.h"
#include "flow/UiHandler.h"
#include "platform/ui/Image.h"

using namespace fp;
using fp::test::FlowGame;

namespace {

// A grid of 37 buttons shaped as prefabs/LevelButton.prefab.json: Current, Stars/Star1..3.
LevelGrid& buildGrid(FlowGame& game) {
  GameObject& grid = game.create("Grid");
  grid.setActive(false);
  auto& g = grid.addComponent<LevelGrid>();
  for (int n = 1; n <= 37; ++n) {
    GameObject& b = grid.createChild("Level" + std::to_string(n));
    b.createChild("Current").setActive(false);
    GameObject& stars = b.createChild("Stars");
    stars.setActive(false);
    for (int s = 1; s <= 3; ++s) stars.createChild("Star" + std::to_string(s)).addComponent<Image>();
  }
  return g;
}

bool current(const LevelGrid& g, int n) { return g.button(n)->find("Current")->activeSelf(); }
bool starsShown(const LevelGrid& g, int n) { return g.button(n)->find("Stars")->activeSelf(); }

// The grid once showed 37 identical buttons, even after wins.
TEST(LevelGrid, MarksThePlayersLevelAndTheStarsOfWonLevels) {
  FlowGame game;
  LevelGrid& grid = buildGrid(game);
  GameData::SetSelectedLevel(12);
  GameData::SetLevelStars(3, 3);
  GameData::SetLevelStars(7, 2);
  grid.gameObject().setActive(true);
  for (int n = 1; n <= 37; ++n) {
    EXPECT_EQ(current(grid, n), n == 12) << n;
    EXPECT_EQ(starsShown(grid, n), n == 3 || n == 7) << n;
  }
  auto sprite = [&](int n, int s) {
    return grid.button(n)->find("Stars/Star" + std::to_string(s))->getComponent<Image>()->sprite;
  };
  EXPECT_EQ(sprite(7, 2), grid.starSprite);
  EXPECT_EQ(sprite(7, 3), grid.emptyStarSprite);

  // The player's level pulses, and goes back to its size when the page closes.
  game.run(0.3f);
  EXPECT_GT(grid.button(12)->transform().localScale().x, 1.0f);
  grid.gameObject().setActive(false);
  EXPECT_FLOAT_EQ(grid.button(12)->transform().localScale().x, 1.0f);
}

TEST(LevelGrid, ALevelOutsideOneToThirtySevenMarksLevelOne) {
  for (int stored : {0, 38}) {
    FlowGame game;
    LevelGrid& grid = buildGrid(game);
    GameData::SetSelectedLevel(stored);
    grid.gameObject().setActive(true);
    EXPECT_TRUE(current(grid, 1)) << stored;
    EXPECT_EQ(grid.currentButton(), grid.button(1)) << stored;
  }
}

TEST(LevelGrid, EveryWinStoresThreeStarsForTheWonLevel) {
  struct Case {
    void (GameManager::*win)();
    int level;
  };
  for (const Case& c : {Case{&GameManager::LevelComplete, 4}, Case{&GameManager::LevelCompleteNormal, 9}}) {
    FlowGame game;
    GameManager& gm = game.startLevel(c.level);
    EXPECT_EQ(GameData::GetLevelStars(c.level), 0);
    (gm.*c.win)();
    game.frames(1);  // a win takes effect at the end of its frame
    EXPECT_EQ(GameData::GetLevelStars(c.level), 3) << c.level;
    EXPECT_EQ(GameData::GetLevelStars(c.level + 1), 0);
  }
  FlowGame lost;
  GameManager& gm = lost.startLevel(6);
  gm.LevelFailed();
  lost.run(2.0f);
  EXPECT_EQ(GameData::GetLevelStars(6), 0) << "a loss earns nothing";
}

// After level 37 the game wrapped to level 1 with no moment of completion.
TEST(Victory, WinningTheLastLevelOpensTheMenusVictoryPageOnNext) {
  FlowGame game;
  GameManager& gm = game.startLevel(37);
  gm.LevelCompleteNormal();
  game.run(2.5f + 1.8f + 0.1f);
  ASSERT_TRUE(gm.levelCompletePage->activeSelf());
  EXPECT_EQ(GameData::GetSelectedLevel(), 38);
  gm.EnableClick();
  gm.OnNextClick();
  game.run(0.2f);
  EXPECT_EQ(game.sceneName(), "Menu");

  auto& ui = game.create("UiHandler").addComponent<UiHandler>();
  for (const char* page : {"MainMenu", "LevelSelection", "Victory"}) ui.allPages.push_back(&game.create(page));
  game.frames(1);
  EXPECT_FALSE(ui.allPages[0]->activeSelf());
  EXPECT_TRUE(ui.allPages[2]->activeSelf());

  // Once: the next menu opens on the main menu, and the next level start is level 1.
  auto& again = game.create("UiHandler2").addComponent<UiHandler>();
  for (const char* page : {"MainMenu2", "LevelSelection2", "Victory2"}) again.allPages.push_back(&game.create(page));
  game.frames(1);
  EXPECT_TRUE(again.allPages[0]->activeSelf());
  EXPECT_FALSE(again.allPages[2]->activeSelf());
}

TEST(Victory, AnyOtherLevelsNextLoadsTheGameScene) {
  FlowGame game;
  GameManager& gm = game.startLevel(36);
  gm.LevelCompleteNormal();
  game.run(2.5f + 1.8f + 0.1f);
  gm.EnableClick();
  gm.OnNextClick();
  game.run(0.2f);
  EXPECT_EQ(game.sceneName(), "InGame");
  EXPECT_FALSE(UiHandler::victoryPending);
}

// Level 1's hint stayed on through the blast; a press now clears every hint, and one not shown
// yet (the player acted during the intro) stays away.
TEST(Hints, ThePlayersFirstActionHidesTheHintAndKeepsItAway) {
  FlowGame shown;
  shown.startLevel(5);
  ASSERT_TRUE(shown.tutorials["level5Tutorial"]->activeSelf());
  GameManager::PlayerActed();
  EXPECT_FALSE(shown.tutorials["level5Tutorial"]->activeSelf());

  FlowGame early;
  Prefs::current().setInt("selectedLevel", 17);
  early.buildGameScene();
  early.frames(1);
  GameManager::PlayerActed();  // during the intro, before the hint is due at 1.5 s
  early.run(2.0f);
  EXPECT_TRUE(early.gm->Hud->activeSelf());
  EXPECT_FALSE(early.tutorials["level16Tutorial"]->activeSelf());
}

}  // namespace
