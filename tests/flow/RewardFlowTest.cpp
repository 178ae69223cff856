// Rewarded videos through the real advert front and scheduler, watched on the desktop test
// networks, reaching the real level controller, level-complete screen and chest panel.
#include <gtest/gtest.h>

#include "FlowFixture.h"
#include "core/GameData.h"
#include "platform/ads/DesktopAds.h"
#include "platform/prefs/Prefs.h"
#include "promotion/AdManager.h"
#include "promotion/AdmobAds.h"
#include "promotion/front/admanager.h"

using fp::GameData;
using fp::test::FlowGame;

namespace {

// Seconds an advert takes to load and to play. The tests run kAdvert + 0.1, which is 1.1 s, to
// land just past the end of an advert.
constexpr float kLoad = 0.2f;
constexpr float kAdvert = 1.0f;

// Sets the screen size and the advert timings first, then adds the scheduler, the network wrapper
// and the front. Each test builds it before starting a level, so the controller's video calls find
// the whole chain in place.
struct Promotion {
  explicit Promotion(FlowGame& game) {
    fp::Screen::setSize(fp::Screen::kDesignWidth, fp::Screen::kDesignHeight);
    ads = &fp::DesktopAds::get();
    ads->loadSeconds = kLoad;
    ads->advertSeconds = kAdvert;
    // The start-up has already opened the menu: the scheduler stays out of the scene's way.
    game.create("AdManager").addComponent<fp::AdManager>().IsMenuLoaded = true;
    game.create("AdmobAds").addComponent<fp::AdmobAds>();
    game.create("admanager").addComponent<fp::admanager>();
  }
  fp::DesktopAds* ads;
};

TEST(RewardFlow, WatchedSkipVideoSkipsTheLevelThroughTheLoadingScene) {
  FlowGame game;
  Promotion promo(game);
  auto& gm = game.startLevel(3);
  gm.SkipLevel();
  EXPECT_EQ(fp::Prefs::current().getInt("RewardKey"), 0);
  ASSERT_TRUE(promo.ads->advert().showing());
  game.run(kAdvert + 0.1f);
  // The outcome has already moved the selection from 3 to 4; the change of scene is looked for one
  // frame later.
  EXPECT_EQ(GameData::GetSelectedLevel(), 4);
  game.frames(1);
  EXPECT_EQ(game.sceneName(), "Loading");
}

TEST(RewardFlow, FailedPageCoinVideoPaysOnlyWhenWatchedToTheEnd) {
  FlowGame game;
  Promotion promo(game);
  auto& gm = game.startLevel(3);
  const int before = GameData::GetTotalMoney();
  gm.WatchVideoForCoins();
  ASSERT_TRUE(promo.ads->advert().showing());
  promo.ads->advert().closeButton().Click();  // closed early: a skip
  // Runs past the advert's full length, so a late payment for the closed advert would show up in
  // the next check.
  game.run(kAdvert + 0.1f);
  EXPECT_EQ(GameData::GetTotalMoney(), before);
  // Gives the next advert time to load, at 0.2 s a load, before it is asked for.
  game.run(1.0f);
  gm.WatchVideoForCoins();
  game.run(kAdvert + 0.1f);
  EXPECT_EQ(GameData::GetTotalMoney(), before + 1000);
}

TEST(RewardFlow, KeyVideoClosesTheChestsAndGivesThreeNewKeys) {
  FlowGame game;
  Promotion promo(game);
  game.startLevel(1);
  fp::GameObject& panel = game.create("ChestPanel");
  // Kept inactive while the lists are filled, so the box is switched on with its chests and keys
  // in place.
  panel.setActive(false);
  auto& box = panel.addComponent<fp::ChestBox>();
  fp::GameObject& holder = panel.createChild("Holder");
  fp::GameObject& chest = holder.createChild("Chest");
  auto& button = chest.addComponent<fp::Button>();
  for (int part = 1; part <= 4; ++part) holder.createChild("Part" + std::to_string(part)).setActive(false);
  box.boxes.push_back(&chest);
  for (int k = 0; k < 3; ++k) box.keys.push_back(&panel.createChild("Key" + std::to_string(k)));
  panel.setActive(true);
  // Three presses on the same chest use up the keys; the 2.6 s between them lets one opening play
  // out before the next press.
  for (int press = 0; press < 3; ++press) {
    box.SetIndx(0);
    box.CheckBox(&chest);
    game.run(2.6f);
  }
  ASSERT_EQ(box.totalKeys, 0);
  ASSERT_FALSE(chest.activeSelf());
  box.WatchVideoToGetkeys();
  ASSERT_TRUE(promo.ads->advert().showing());
  game.run(kAdvert + 0.1f);
  EXPECT_EQ(box.totalKeys, 3);
  EXPECT_TRUE(chest.activeSelf());
  EXPECT_TRUE(button.interactable);
  // Child 0 of the holder is the chest, so child 1 is Part1, which has to be hidden again once the
  // chest is whole.
  EXPECT_FALSE(holder.child(1)->activeSelf());
  for (auto* k : box.keys) EXPECT_EQ(k->transform().localScale(), glm::vec3(1));
}

}  // namespace

// The rewards are granted through handlers that the level controller and the level-complete
// screen install while they run: once they have gone with their scene, a video watched to the
// end pays nothing, calls nobody that has gone, and says which owner is missing.
TEST(RewardFlow, AVideoWatchedAfterItsOwnerWentPaysNothingAndSaysSo) {
  FlowGame game;
  Promotion promo(game);
  game.startLevel(3);
  fp::destroy(&game.gm->gameObject());
  fp::destroy(&game.lc->gameObject());
  game.frames(1);
  ASSERT_NE(fp::admanager::instance, nullptr);
  const int money = GameData::GetTotalMoney();
  const std::pair<int, const char*> cases[] = {{0, "reward key 0: no GameManager to skip the level"},
                                               {1, "reward key 1: no LevelComplete to credit the coins"},
                                               {2, "reward key 2: no GameManager to credit the coins"}};
  for (const auto& [key, line] : cases) {
    fp::Prefs::current().setInt("RewardKey", key);
    fp::admanager::instance->rewardOfRewardedVideo();
    EXPECT_TRUE(game.log.contains(line)) << key;
  }
  EXPECT_EQ(GameData::GetTotalMoney(), money);
  EXPECT_EQ(GameData::GetSelectedLevel(), 3);
}
