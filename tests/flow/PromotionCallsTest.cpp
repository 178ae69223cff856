// What the level controller asks of the promotion layer and the analytics hub, and when.

#include <gtest/gtest.h>

#include "FlowFixture.h"
#include "core/GameData.h"
#include "core/PlayServicesController.h"
#include "core/PrefKeys.h"
#include "platform/ads/DesktopAds.h"
#include "platform/net/Reachability.h"
#include "platform/services/GameServicesClient.h"
#include "promotion/AdmobAds.h"
#include "promotion/front/admanager.h"

namespace fp::test {
namespace {

struct Asked {
  PageType page;
  int level;
  int score;
  bool operator==(const Asked&) const = default;
};
void PrintTo(const Asked& a, std::ostream* os) {
  *os << pageName(a.page) << "(" << a.level << ", " << a.score << ")";
}

std::vector<Asked> asked(const AdManager& ads) {
  std::vector<Asked> out;
  for (const auto& a : ads.actionsRun()) out.push_back({a.page, a.level, a.score});
  return out;
}

std::vector<std::pair<std::string, int>> levelEvents(const FlowGame& game) {
  std::vector<std::pair<std::string, int>> out;
  for (const auto& e : game.analyticsEvents()) out.emplace_back(e["event"], e["params"]["level"]);
  return out;
}

TEST(LevelControllerCalls, InGameActionsFiveSecondsAfterTheStartNotBefore) {
  FlowGame game;
  game.addPromotion();
  Prefs::current().setInt("selectedLevel", 6);
  game.buildGameScene();
  game.run(4.9f);
  EXPECT_TRUE(asked(*game.ads).empty());
  game.run(0.15f);
  EXPECT_EQ(asked(*game.ads), (std::vector<Asked>{{PageType::InGame, 6, 0}}));
  EXPECT_EQ(levelEvents(game), (std::vector<std::pair<std::string, int>>{{"level_start", 6}}));
}

// The level-complete page has already stored the next level when Next is pressed, so the
// level-complete actions get the next level's number (the prompts' levels count so), while the
// achievement and the score are the completed level's.
TEST(LevelControllerCalls, NextAsksForTheLevelCompleteActionsWithTheNextLevel) {
  FlowGame game;
  game.addPromotion();
  auto& services = game.create("PlayServicesController").addComponent<PlayServicesController>();
  services.UnlockAchievementsInLvls = {3, 4};
  services.AchievementIds = {"ach_three", "ach_four"};
  services.LeaderboardId = "levels";
  ASSERT_TRUE(GameServicesClient::current().signIn());
  auto& gm = game.startLevel(3);
  game.run(2.5f);
  gm.LevelCompleteNormal();
  game.run(2.5f + 1.8f + 0.1f);
  ASSERT_TRUE(gm.levelCompletePage->activeSelf());
  game.run(3.5f);  // the level-complete screen opens its gate
  gm.OnNextClick();
  EXPECT_EQ(asked(*game.ads), (std::vector<Asked>{{PageType::InGame, 3, 0}, {PageType::LC, 4, 3}}));
  EXPECT_EQ(levelEvents(game), (std::vector<std::pair<std::string, int>>{{"level_start", 3}, {"level_complete", 3}}));
  EXPECT_EQ(GameServicesClient::current().achievements(), std::vector<std::string>{"ach_three"});
  EXPECT_EQ(GameServicesClient::current().bestScore("levels"), 3);
}

TEST(LevelControllerCalls, RetryAsksForTheLevelFailedActionsWithTheSameLevel) {
  FlowGame game;
  game.addPromotion();
  auto& gm = game.startLevel(8);
  gm.LevelFailed();
  game.run(1.6f);
  gm.OnRetryClick();
  EXPECT_EQ(asked(*game.ads).back(), (Asked{PageType::LF, 8, 0}));
  EXPECT_EQ(levelEvents(game), (std::vector<std::pair<std::string, int>>{{"level_start", 8}, {"level_fail", 8}}));
}

// The failed page's video paid 1000 coins with a toast only; through the promotion layer the
// coins-added pop-up shows the reward, and the crediting is the one the record lists.
TEST(LevelControllerCalls, FailedPageVideoCoinsComeWithTheCoinsAddedPopUp) {
  FlowGame game;
  game.addPromotion();
  GameData::SetTotalMoney(50);
  auto& gm = game.startLevel(8);
  gm.LevelFailed();
  game.run(1.6f);
  gm.CoinsRewardFailedPanel();
  EXPECT_EQ(GameData::GetTotalMoney(), 1050);
  EXPECT_TRUE(game.coinsPopUp->gameObject().activeSelf());
  EXPECT_EQ(game.coinsPopUp->Desc->text, "Thank you for Watching!");
  EXPECT_EQ(game.coinsPopUp->RewardDesc->text, "Your reward 1000 Coins");
  ASSERT_EQ(game.callbacks->credits().size(), 1u);
  EXPECT_EQ(game.callbacks->credits()[0].type, RewardType::Coins);
}

// A player who leaves every won level for the menu would otherwise never count as having seen a
// win, and would see no interstitial at all.
TEST(LevelControllerCalls, HomeFromAWonLevelCountsAsTheWinSeen) {
  FlowGame game;
  game.addPromotion();
  auto& gm = game.startLevel(4);
  gm.LevelFailed();
  gm.OnHomeClick();
  game.frames(1);  // the menu's load takes effect
  EXPECT_FALSE(Prefs::current().hasKey(prefkeys::FirstWinSeen)) << "a loss is no win";
  auto& won = game.startLevel(4);
  won.LevelCompleteNormal();
  game.run(2.5f + 1.8f + 0.1f);
  won.OnHomeClick();
  EXPECT_EQ(Prefs::current().getString(prefkeys::FirstWinSeen), "true");
}

// Tried as a new player would: the first win, its Next and the next loss each asked the front for
// an interstitial, three in about twenty seconds. Now the win's page shows its stars and coins
// undisturbed, Next shows one, and the loss falls inside AdDelay.
TEST(LevelControllerCalls, ANewPlayersFirstWinNextAndLossShowOneInterstitial) {
  FlowGame game;
  net::Reachability::force(true);
  DesktopAds& ads = DesktopAds::get();
  ads.loadSeconds = 0.2f;
  game.create("AdmobAds").addComponent<AdmobAds>();
  game.create("admanager").addComponent<admanager>();
  game.addPromotion();
  game.ads->AdDelay = 90;
  game.ads->AdFromLevel = 1;  // from the first level on
  auto& gm = game.startLevel(1);
  auto shown = [&] { return game.log.count("Interstitial ad opened"); };
  gm.LevelCompleteNormal();
  game.run(2.5f + 1.8f + 0.1f);
  ASSERT_TRUE(gm.levelCompletePage->activeSelf());
  EXPECT_EQ(shown(), 0) << "over the first win's stars and coins";
  game.run(3.5f);
  gm.OnNextClick();
  EXPECT_EQ(shown(), 1);
  game.run(ads.advertSeconds + 0.2f);
  ASSERT_EQ(game.sceneName(), "InGame");
  auto& next = game.startLevel(2);
  next.LevelFailed();
  game.run(1.6f);
  EXPECT_TRUE(next.levelFailedPage->activeSelf());
  next.OnRetryClick();
  EXPECT_EQ(shown(), 1);
  EXPECT_LT(Time::time(), 25.0f);
  net::Reachability::force(std::nullopt);
}

}  // namespace
}  // namespace fp::test
