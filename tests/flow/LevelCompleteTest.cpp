/*
 * Drives the level-complete page in a test game and checks what it shows and what it leaves in
 * Prefs. A case puts any starting progress and count in Prefs, opens the page through one shared
 * helper, then lets game time run before reading the stored values. Those two values carry over
 * from win to win, so seeding has to come before the page opens. The coin burst is tested at the
 * end on plain objects, without the page.
 */
#include <gtest/gtest.h>

#include "FlowFixture.h"
#include "flow/CoinBurst.h"
#include "core/GameData.h"
#include "flow/Loading.h"
#include "platform/prefs/Prefs.h"

using fp::GameData;
using fp::Prefs;
using fp::test::FlowGame;

namespace {

int stored(const char* key) { return Prefs::current().getInt(key); }

// Opens the level-complete page as the level controller does after a win of `won`: the win
// stored whole, then the page shown.
void openAfterWin(FlowGame& game, int won) {
  GameData::SetSelectedLevel(won);
  game.gm->StoreWin(false);
  GameData::HoldSelectedLevel(0);
  game.lc->gameObject().setActive(true);
}

// Waits longer than the 3 s after which the coin total and claim page are checked elsewhere here,
// then hides the page so that the next opening is a real change from inactive to active.
void closePage(FlowGame& game) {
  game.run(3.6f);
  game.lc->gameObject().setActive(false);
}

// Returns the indices of the lit marks in ascending order, so a comparison also catches a mark
// that should be dark.
std::vector<int> shownMarks(FlowGame& game) {
  std::vector<int> out;
  for (int i = 0; i < 5; ++i)
    if (game.lc->progressApples[static_cast<size_t>(i)]->activeSelf()) out.push_back(i);
  return out;
}

// The rows depend on each other: each win adds 20 to the progress and 1 to the count left by the
// row before. The fifth goes from 80 to 100, which is stored as 0 with a count of 0.
TEST(LevelComplete, FiveWinsMakeOneCycleWithTheBossAtTheFourth) {
  FlowGame game;
  game.startLevel(1);
  struct Page {
    std::vector<int> marksAtOpening;
    int progressAfter, countAfter;
    bool boss;
  };
  const Page pages[] = {
      {{0, 4}, 20, 1, false},
      {{0, 1, 4}, 40, 2, false},
      {{0, 1, 2, 4}, 60, 3, false},
      {{0, 1, 2, 3, 4}, 80, 4, true},
      {{0, 1, 2, 3, 4}, 0, 0, false},
  };
  int won = 1;
  for (const Page& p : pages) {
    openAfterWin(game, won);
    game.frames(1);
    EXPECT_EQ(shownMarks(game), p.marksAtOpening) << "page " << won;
    // The marks are read one frame after opening, but the stored values only after this further
    // wait.
    game.run(1.05f);
    EXPECT_EQ(stored("currentProgress"), p.progressAfter) << "page " << won;
    EXPECT_EQ(stored("progressCount"), p.countAfter) << "page " << won;
    EXPECT_EQ(game.lc->bossBtn->activeSelf(), p.boss) << "page " << won;
    EXPECT_EQ(game.lc->nextBtn->activeSelf(), !p.boss) << "page " << won;
    EXPECT_EQ(game.lc->bossEffect->activeSelf(), p.boss) << "page " << won;
    closePage(game);
    ++won;
  }
  // Across all five pages only one closes the cycle. The text keeps 100 % although the stored
  // progress is already 0.
  EXPECT_EQ(game.log.count("All done"), 1);
  EXPECT_EQ(game.lc->progressTxt->text, "100 %");
}

// The store and the text are checked apart: 1000 + 137 = 1137 is stored by the first frame, while
// the text still reads 1000 and catches up within the next 3 s.
TEST(LevelComplete, OpeningNamesTheWonLevelAndCreditsItsCoins) {
  FlowGame game;
  game.startLevel(1);
  GameData::SetTotalMoney(1000);
  openAfterWin(game, 37);
  game.frames(1);
  EXPECT_EQ(game.lc->levelCompletedTxt->text, "Level 37 Completed");
  EXPECT_EQ(game.lc->levelScoreTxt->text, "137");
  EXPECT_EQ(game.lc->totalMoneyTxt->text, "1000") << "shown without the new coins";
  EXPECT_EQ(GameData::GetTotalMoney(), 1137);
  game.run(3.0f);
  EXPECT_EQ(game.lc->totalMoneyTxt->text, "1137");
  EXPECT_TRUE(game.lc->claimPage->activeSelf());
}

// The win takes 80 to 100, stored as 0. Retry then takes back one step from that 0, giving -20 and
// -1 rather than 80 and 4.
TEST(LevelComplete, RetryAfterAClosedCycleGoesBelowZeroAndComesBack) {
  FlowGame game;
  game.startLevel(1);
  Prefs::current().setInt("currentProgress", 80);
  Prefs::current().setInt("progressCount", 4);
  openAfterWin(game, 5);
  game.run(1.1f);
  ASSERT_EQ(stored("currentProgress"), 0);
  game.lc->OnRetryLevel();
  // Counted after the call, so the single commit expected is the one made during the following
  // 0.35 s.
  const size_t before = FlowGame::storeCommits();
  game.run(0.35f);
  EXPECT_EQ(FlowGame::storeCommits(), before + 1) << "progress, count and level in one write";
  EXPECT_EQ(stored("currentProgress"), -20);
  EXPECT_EQ(stored("progressCount"), -1);
  EXPECT_EQ(GameData::GetSelectedLevel(), 5);
  EXPECT_EQ(game.sceneName(), "Loading");
}

// Picks up the values a retry leaves behind: -20 + 20 and -1 + 1 both end at 0.
TEST(LevelComplete, WinAfterTheRetryFillsFromMinusTwentyToZero) {
  FlowGame game;
  game.startLevel(1);
  Prefs::current().setInt("currentProgress", -20);
  Prefs::current().setInt("progressCount", -1);
  openAfterWin(game, 5);
  game.run(1.1f);
  EXPECT_EQ(stored("currentProgress"), 0);
  EXPECT_EQ(stored("progressCount"), 0);
  EXPECT_EQ(game.log.count("done"), 1) << "the final step runs once";
}

// A full count does not grow to 120 and 6; the win counts as the first step of a new cycle, 20 and
// 1.
TEST(LevelComplete, ASkipAtTheBossStepStartsANewCycle) {
  FlowGame game;
  game.startLevel(1);
  Prefs::current().setInt("currentProgress", 100);
  Prefs::current().setInt("progressCount", 5);
  openAfterWin(game, 10);
  game.run(1.1f);
  EXPECT_EQ(stored("currentProgress"), 20);
  EXPECT_EQ(stored("progressCount"), 1);
}

TEST(LevelComplete, TwoCoinVideosAddTwoThousand) {
  FlowGame game;
  game.startLevel(1);
  openAfterWin(game, 2);
  game.frames(1);
  // Read after the opening frame, so the win's own coins are already in it and the difference is
  // the two videos alone.
  const int before = GameData::GetTotalMoney();
  game.lc->CoinsReward();
  game.lc->CoinsReward();
  EXPECT_EQ(GameData::GetTotalMoney(), before + 2000);
}

TEST(LevelComplete, ClosingTheChestPanelBringsNextBack) {
  FlowGame game;
  game.startLevel(1);
  game.lc->chestBoxPanel = &game.create("Chests");
  // With three steps stored, this win is the fourth, the one that shows the boss button in place
  // of Next.
  Prefs::current().setInt("currentProgress", 60);
  Prefs::current().setInt("progressCount", 3);
  openAfterWin(game, 4);
  game.run(1.1f);
  ASSERT_TRUE(game.lc->bossBtn->activeSelf());
  game.lc->OpenChest();
  EXPECT_TRUE(game.lc->chestBoxPanel->activeSelf());
  game.lc->CloseChestPanel();
  EXPECT_FALSE(game.lc->chestBoxPanel->activeSelf());
  EXPECT_TRUE(game.lc->nextBtn->activeSelf());
  EXPECT_FALSE(game.lc->bossBtn->activeSelf());
}

}  // namespace

namespace {

TEST(CoinBurst, ASecondBurstWhileCoinsFlyStopsAtTheFirstMovingImage) {
  FlowGame game;
  std::vector<fp::GameObject*> coins;
  for (int i = 0; i < 3; ++i) coins.push_back(&game.create("Coin" + std::to_string(i)));
  coins[0]->transform().setPosition({4, 4, 0});
  const fp::CoinBurstSettings settings{0.1f, 1.0f, fp::EaseType::easeInExpo, 0.2f, 2.0f};
  EXPECT_TRUE(fp::startCoinBurst(coins, {0, 0, 0}, settings));
  EXPECT_EQ(coins[0]->transform().localScale(), glm::vec3(2, 2, 1)) << "each coin starts large";
  // An offset of 0.5 on both axes has length 0.707, just inside this limit.
  EXPECT_LE(glm::length(glm::vec2(coins[0]->transform().position())), 0.71f) << "and near the centre";
  EXPECT_FALSE(fp::startCoinBurst(coins, {0, 0, 0}, settings));
  game.run(2.0f);
  // The coin returns to where it stood before the first burst, so the refused second call did not
  // take a position in mid-flight as its place.
  EXPECT_NEAR(coins[0]->transform().position().x, 4.0f, 1e-4f) << "and lands on its place";
  EXPECT_NEAR(coins[0]->transform().position().y, 4.0f, 1e-4f);
  EXPECT_TRUE(fp::startCoinBurst(coins, {0, 0, 0}, settings));
}

}  // namespace
