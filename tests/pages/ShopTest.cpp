// The shop page: its cards as the store stands, buying and wearing by the card buttons, a refusal
// that names the coins missing beside the video, the video's coins, and the back key.
#include <gtest/gtest.h>

#include "TestGame.h"
#include "core/FirebaseManager.h"
#include "core/GameData.h"
#include "core/Skins.h"
#include "pages/BackKeyHandler.h"
#include "pages/ShopPage.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/scene/GameObject.h"
#include "platform/services/AnalyticsClient.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Page.h"
#include "platform/ui/Text.h"
#include "promotion/front/admanager.h"

namespace fp::test {
namespace {

// Builds the shop with one card per skin, using the child names under which the tests, and the
// page, look parts up. Cards follow the order of Skins::all(), so a card's index is also its
// skin's index.
class ShopTest : public ::testing::Test {
 protected:
  ShopTest() {
    installInput(game.engine());
    game.create("BackKeyHandler").addComponent<BackKeyHandler>();
    // The purchase tests read recorded analytics events, so the scene includes the component for
    // them.
    game.create("Firebase").addComponent<FirebaseManager>();
    GameObject& root = game.create("Shop");
    Page& page = root.addComponent<Page>();
    page.popup = true;
    shop = &root.addComponent<ShopPage>();
    shop->PopUp = &root.createChild("PopUp");
    auto& close = shop->PopUp->createChild("Close").addComponent<Button>();
    close.onClick.add([this] { shop->Close(); });
    // The back key presses this button, whose handler calls Close(); that is the path the last
    // test takes.
    page.backButton = &close;
    shop->Message = &shop->PopUp->createChild("Message").addComponent<Text>();
    shop->VideoBtn = &shop->PopUp->createChild("Video");
    for (size_t i = 0; i < Skins::all().size(); ++i) {
      // Names count from 1 while indexes count from 0: the skin at index 2 is Card3.
      GameObject& card = shop->PopUp->createChild("Card" + std::to_string(i + 1));
      card.addComponent<Image>();
      card.createChild("Picture").addComponent<Image>();
      card.createChild("Name").addComponent<Text>();
      card.createChild("Missing").addComponent<Text>();
      card.createChild("Worn");
      GameObject& button = card.createChild("Button");
      button.addComponent<Image>();
      button.addComponent<Button>();
      button.createChild("Label").addComponent<Text>();
      button.createChild("LabelShadow").addComponent<Text>();
      button.createChild("Icon");
      shop->Cards.push_back(&card);
    }
    // Runs after all the cards are in place, so the page's first frame finds them complete.
    game.frames(1);
  }

  size_t index(std::string_view id) const {
    const auto all = Skins::all();
    for (size_t i = 0; i < all.size(); ++i)
      if (all[i].id == id) return i;
    // ASSERT can't be used in a function that returns a value. This marks the test as failed and
    // carries on with the first card.
    ADD_FAILURE() << id;
    return 0;
  }
  GameObject& card(std::string_view id) const { return *shop->Cards[index(id)]; }
  // The part is a path below the card, such as "Button/Label", and must name an object that has a
  // Text, as the result is used unchecked.
  std::string text(std::string_view id, std::string_view part) const { return card(id).find(part)->getComponent<Text>()->text; }
  bool shown(std::string_view id, std::string_view part) const { return card(id).find(part)->activeSelf(); }
  // Calls the page's handler with the card's index instead of clicking the button, then runs a
  // frame.
  void press(std::string_view id) {
    shop->Press(static_cast<int>(index(id)));
    game.frames(1);
  }
  // Reads the whole events file again on each call, so the result covers every purchase since the
  // test began, in file order.
  std::vector<nlohmann::json> purchases() const {
    std::vector<nlohmann::json> out;
    for (const nlohmann::json& e : AnalyticsClient::readEvents(game.dataDir() / AnalyticsClient::kFileName))
      if (e["event"] == "shop_purchase") out.push_back(e["params"]);
    return out;
  }

  TestGame game;
  ShopPage* shop = nullptr;
};

TEST_F(ShopTest, CardsShowPriceCoinsMissingOwnedAndWorn) {
  // Chosen to lie between two prices: scout must cost at most 600 and king more. Other prices are
  // taken from Skins, so they may change as long as that holds.
  GameData::SetTotalMoney(600);
  shop->Open();
  game.frames(1);
  EXPECT_TRUE(shop->isOpen());
  // Nothing has been bought or chosen yet, so classic is what a new player wears.
  EXPECT_EQ(text("classic", "Button/Label"), "WORN");
  EXPECT_TRUE(shown("classic", "Worn"));
  EXPECT_EQ(text("scout", "Button/Label"), std::to_string(Skins::find("scout")->price));
  EXPECT_TRUE(shown("scout", "Button/Icon"));
  EXPECT_EQ(text("scout", "Missing"), "") << "affordable";
  const int kingPrice = Skins::find("king")->price;
  EXPECT_EQ(text("king", "Missing"), std::to_string(kingPrice - 600) + " more coins");
  EXPECT_TRUE(shop->VideoBtn->activeSelf()) << "a skin out of reach offers the video";
  EXPECT_EQ(card("miner").find("Picture")->getComponent<Image>()->sprite, "sprites/skins/miner/happy.svg");
  EXPECT_EQ(shop->buttonPath(index("miner")), "Shop/PopUp/Card3/Button");
  shop->Close();
  EXPECT_EQ(shop->buttonPath(index("miner")), "") << "no button while the page is closed";

  // With every skin within reach the video is not offered.
  GameData::SetTotalMoney(1'000'000);
  shop->Open();
  EXPECT_FALSE(shop->VideoBtn->activeSelf());
}

TEST_F(ShopTest, APressBuysOnceAndWearsThenWearsWhatIsOwned) {
  GameData::SetTotalMoney(1000);
  shop->Open();
  press("scout");
  // The king check below also needs his price to be above what is left; otherwise his card would
  // name no missing coins.
  const int left = 1000 - Skins::find("scout")->price;
  EXPECT_EQ(GameData::GetTotalMoney(), left);
  EXPECT_EQ(Skins::Chosen(), "scout");
  EXPECT_EQ(text("scout", "Button/Label"), "WORN");
  EXPECT_EQ(text("classic", "Button/Label"), "WEAR");
  EXPECT_EQ(text("king", "Missing"), std::to_string(Skins::find("king")->price - left) + " more coins")
      << "the cards follow the new total";
  ASSERT_EQ(purchases().size(), 1u);
  EXPECT_EQ(purchases()[0], (nlohmann::json{{"item", "scout"}, {"price", Skins::find("scout")->price}, {"coins_left", left}}));

  // Wears another skin and then scout again, so that the second scout press meets a skin that is
  // owned but not worn.
  press("classic");
  press("scout");
  EXPECT_EQ(GameData::GetTotalMoney(), left) << "wearing an owned skin is free";
  EXPECT_EQ(Skins::Chosen(), "scout");
  EXPECT_EQ(purchases().size(), 1u);
}

TEST_F(ShopTest, ARefusalNamesTheCoinsMissingAndTheVideoPaysThem) {
  GameData::SetTotalMoney(100);
  shop->Open();
  press("miner");
  // With a price of 500, for example, 400 coins would be missing and the message would read "Need
  // 400 more coins: watch a video!".
  const int missing = Skins::find("miner")->price - 100;
  EXPECT_EQ(GameData::GetTotalMoney(), 100);
  EXPECT_FALSE(Skins::IsOwned("miner"));
  EXPECT_EQ(shop->Message->text, "Need " + std::to_string(missing) + " more coins: watch a video!");
  EXPECT_TRUE(purchases().empty());

  // The video asks the advert front for the shop's reward; watched to the end, it credits.
  auto& front = game.create("admanager").addComponent<admanager>();
  game.frames(1);
  shop->WatchVideo();
  // Called by hand in place of watching the video to its end; this call, not the request before
  // it, brings the coins.
  front.rewardOfRewardedVideo();
  EXPECT_EQ(GameData::GetTotalMoney(), 100 + shop->videoCoins);
  // Holds only if 100 plus videoCoins covers miner's price, which the purchase below needs as
  // well.
  EXPECT_EQ(text("miner", "Missing"), "") << "the cards follow the credit";
  press("miner");
  EXPECT_TRUE(Skins::IsOwned("miner"));
}

TEST_F(ShopTest, TheBackKeyClosesTheShop) {
  shop->Open();
  game.frames(1);
  Input::injectBack();
  game.frames(1);
  EXPECT_FALSE(shop->isOpen());
}

}  // namespace
}  // namespace fp::test
