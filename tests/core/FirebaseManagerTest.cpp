/*
 * Drives the analytics hub inside a test game and reads back the event file it leaves in the
 * game's data folder. Events are written during the call itself, so a test can read the file
 * straight after its last call. The hub is reached through a static instance that needs a frame to
 * appear, which is why tests run one before calling.
 */
#include <gtest/gtest.h>

#include "TestGame.h"
#include "core/FirebaseManager.h"
#include "platform/services/AnalyticsClient.h"

namespace fp::test {
namespace {

class FirebaseManagerTest : public ::testing::Test {
 protected:
  std::vector<nlohmann::json> events() const {
    return AnalyticsClient::readEvents(game.dataDir() / AnalyticsClient::kFileName);
  }
  TestGame game;
};

TEST_F(FirebaseManagerTest, PublishedOnItsFirstFrameAndGoneWithIt) {
  GameObject& hub = game.create("Firebase");
  auto& manager = hub.addComponent<FirebaseManager>();
  // Adding the component does not publish it; until a frame has run, callers find null here.
  EXPECT_EQ(FirebaseManager::instance, nullptr);
  game.frames(1);
  EXPECT_EQ(FirebaseManager::instance, &manager);
  game.engine().destroy(hub);
  game.frames(1);
  EXPECT_EQ(FirebaseManager::instance, nullptr);
}

TEST_F(FirebaseManagerTest, EveryOperationWritesItsEventEachTimeItIsCalled) {
  auto& manager = game.create("Firebase").addComponent<FirebaseManager>();
  game.frames(1);
  manager.Levelstart(4);
  manager.Levelstart(4);
  manager.Levelcomplete(4);
  manager.Levelfail(5);
  manager.RatePopup(true);
  manager.buttonClick("Play");
  manager.ShopPurchase("king", 4000, 12);
  const auto e = events();
  // The loop below indexes expected by the size of e, so another count must stop the test here.
  ASSERT_EQ(e.size(), 7u);
  const std::vector<std::pair<std::string, nlohmann::json>> expected{
      {"level_start", {{"level", 4}}},   {"level_start", {{"level", 4}}}, {"level_complete", {{"level", 4}}},
      {"level_fail", {{"level", 5}}},    {"rate_popup", {{"clicked", true}}},
      {"button_click", {{"button", "Play"}}},
      {"shop_purchase", {{"item", "king"}, {"price", 4000}, {"coins_left", 12}}}};
  for (size_t i = 0; i < e.size(); ++i) {
    EXPECT_EQ(e[i]["event"], expected[i].first) << i;
    EXPECT_EQ(e[i]["params"], expected[i].second) << i;
  }
}

TEST_F(FirebaseManagerTest, NoHubNoEvents) {
  game.frames(3);
  if (FirebaseManager::instance) FirebaseManager::instance->Levelstart(1);
  EXPECT_TRUE(events().empty());
}

}  // namespace
}  // namespace fp::test
