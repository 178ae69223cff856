// The rate, share and welcome-gift pages and the rate button, on the scheduler and the coin
// crediting of the promotion layer.
#include <gtest/gtest.h>

#include "PagesFixture.h"
#include "core/PrefKeys.h"
#include "pages/RateBtnHandler.h"
#include "platform/ads/Toast.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/Engine.h"

namespace fp::test {
namespace {

// Flags are stored as the strings "true" and "false". A key that was never written reads as
// "false" too, so this can't tell the two apart.
std::string stored(std::string_view key) { return Prefs::current().getString(key, "false"); }

constexpr const char* kStorePage = "https://play.google.com/store/apps/details?id=com.frostpin.game";

TEST_F(PagesTest, StarsAboveThreeOfferTheStoreAndTheRestThank) {
  rate->Open();
  EXPECT_EQ(litStars(), 0);
  EXPECT_FALSE(rate->RateBtn->activeSelf());
  EXPECT_FALSE(rate->ThankYouBtn->activeSelf());
  struct Case {
    int stars;
    bool store;
  };
  // 5 then 2: the second, lower choice puts the stars above it out again.
  for (const Case c : {Case{1, false}, Case{3, false}, Case{4, true}, Case{5, true}, Case{2, false}}) {
    // The choice turns between 3 and 4 stars. Each click must leave exactly one of the two buttons
    // showing, whatever the click before it left.
    rate->StarClick(c.stars);
    EXPECT_EQ(litStars(), c.stars);
    EXPECT_EQ(rate->RateBtn->activeSelf(), c.store) << c.stars;
    EXPECT_EQ(rate->ThankYouBtn->activeSelf(), !c.store) << c.stars;
  }
}

TEST_F(PagesTest, RateOpensTheStoreAndTheCoinsComeTwoSecondsAfterTheClose) {
  ad->RateCoins = 300;
  ad->RateDesc = "Rate us!";
  int raised = 0;
  // The event is static and outlives the test while the lambda refers to a local counter, so the
  // handler must be removed before the function returns.
  const int id = RatePage::RateSuccessCallBack.add([&] { ++raised; });
  GameData::SetTotalMoney(40);
  rate->Open();
  EXPECT_EQ(rate->Desc->text, "Rate us!");
  rate->StarClick(4);
  rate->RateClick();
  RatePage::RateSuccessCallBack.remove(id);
  // Compares the whole list, so a second opening would fail as well as a wrong address.
  EXPECT_EQ(Browser::opened(), std::vector<std::string>{kStorePage});
  EXPECT_EQ(stored(prefkeys::IsRated), "true");
  EXPECT_EQ(raised, 1);
  EXPECT_FALSE(rate->gameObject().activeSelf());
  // 1.9 s is just short of the two-second delay; the further 0.2 s makes 2.1 s and crosses it,
  // taking 40 coins to 340.
  game.run(1.9f);
  EXPECT_EQ(GameData::GetTotalMoney(), 40);
  EXPECT_FALSE(coinsPopUpShown());
  game.run(0.2f);
  EXPECT_EQ(GameData::GetTotalMoney(), 340);
  EXPECT_TRUE(coinsPopUpShown());
}

TEST_F(PagesTest, AStoreThatDoesNotOpenStoresNothingAndSaysSo) {
  ad->RateCoins = 300;
  // Replaces the fixture's opener with one that reports failure, which is what the page has to
  // react to.
  Browser::setOpener([](const std::string&) { return false; });
  int raised = 0;
  const int id = RatePage::RateSuccessCallBack.add([&] { ++raised; });
  rate->Open();
  rate->StarClick(5);
  rate->RateClick();
  // Runs well past the two-second delay, so a credit wrongly scheduled by the click would have
  // arrived by now.
  game.run(3.0f);
  RatePage::RateSuccessCallBack.remove(id);
  EXPECT_EQ(stored(prefkeys::IsRated), "false");
  EXPECT_EQ(raised, 0);
  EXPECT_EQ(GameData::GetTotalMoney(), 0);
  EXPECT_TRUE(rate->gameObject().activeSelf()) << "the page stays up for another try";
  ASSERT_TRUE(Toast::find());
  EXPECT_EQ(Toast::find()->history().back(), "Could not open the store. Please try again later.");
}

TEST_F(PagesTest, ThankYouStoresTheAnswerWithoutStoreOrCoins) {
  ad->RateCoins = 300;
  rate->Open();
  // 3 is the highest rating that still leads to the thanks instead of the store.
  rate->StarClick(3);
  rate->ThankYouClick();
  game.run(3.0f);
  // The same flag as the store path writes, so either way the player counts as having rated.
  EXPECT_EQ(stored(prefkeys::IsRated), "true");
  EXPECT_TRUE(Browser::opened().empty());
  EXPECT_EQ(GameData::GetTotalMoney(), 0);
  EXPECT_FALSE(rate->gameObject().activeSelf());
}

TEST_F(PagesTest, ZeroCoinsCreditNothingAndShowNoPopUp) {
  ad->RateCoins = 0;
  ad->ShareCoins = 0;
  rate->Open();
  rate->StarClick(5);
  rate->RateClick();
  share->Open();
  share->ShareClick();
  game.run(3.0f);
  EXPECT_EQ(stored(prefkeys::IsRated), "true");
  EXPECT_EQ(stored(prefkeys::IsFBShared), "true");
  // Checks the list of credits and not just the total, since a credit of 0 coins would leave the
  // total unchanged.
  EXPECT_TRUE(callbacks->credits().empty());
  EXPECT_FALSE(coinsPopUpShown());
}

TEST_F(PagesTest, ShareSharesTheLinkAndPaysTwoSecondsLater) {
  ad->ShareCoins = 200;
  share->Open();
  share->ShareClick();
  EXPECT_EQ(stored(prefkeys::IsFBShared), "true");
  EXPECT_TRUE(bridgeCalled("FBShare"));
  EXPECT_FALSE(share->gameObject().activeSelf());
  game.run(1.9f);
  EXPECT_EQ(GameData::GetTotalMoney(), 0);
  game.run(0.2f);
  EXPECT_EQ(GameData::GetTotalMoney(), 200);
  // Stops here if the list is empty, as the next line reads its first entry.
  ASSERT_EQ(callbacks->credits().size(), 1u);
  EXPECT_EQ(callbacks->credits()[0].desc, RewardDescType::Sharing);
}

// The close button grows in after 2.5 s; a page closed while it grows and opened again grows
// it back to its full size, not to where it had got.
TEST_F(PagesTest, ShareCloseButtonGrowsInLateAndAReopenedPageIsWhole) {
  const auto scale = [&] { return share->CloseBtn->transform().localScale().x; };
  share->Open();
  // 2.4 s is just before the growth starts; the next 0.3 s reaches 2.7 s, with the button
  // part-way.
  game.run(2.4f);
  EXPECT_FLOAT_EQ(scale(), 0.0f);
  game.run(0.3f);
  EXPECT_GT(scale(), 0.0f);
  // Closed and reopened without a frame between, so the half-grown button must be reset by these
  // calls themselves.
  share->Close();
  share->Open();
  game.run(0.1f);
  EXPECT_FLOAT_EQ(scale(), 0.0f);
  // Now 3.3 s after reopening, 0.8 s into the second growth. An end value other than 1 would mean
  // that the half-grown size was taken as the full one.
  game.run(3.2f);
  EXPECT_NEAR(scale(), 1.0f, 1e-4);
  EXPECT_NEAR(share->PopUp->transform().localPosition().y, 0.0f, 1e-3);
}

TEST_F(PagesTest, ClaimingTheGiftCreditsAtOnceWithoutAPopUpAndGoesOn) {
  // Set after the page has opened, so the 500 credited below shows that the amount is read at the
  // claim.
  ad->WelcomeGiftReward = 500;
  ASSERT_TRUE(gift->gameObject().activeSelf()) << "the scheduler's first frame opens it on a first run";
  // Longer than the roughly 8 s the start-up takes once the gift is closed, so the wait is really
  // on the gift and not on a timer already running.
  game.run(9.0f);
  EXPECT_FALSE(ad->IsMenuLoaded) << "the start-up waits on the gift";
  // Goes through the button rather than claimBtnClick(), because the guard against a second claim
  // is the button going out of use.
  claim->Click();
  EXPECT_EQ(GameData::GetTotalMoney(), 500);
  EXPECT_FALSE(coinsPopUpShown());
  EXPECT_FALSE(claim->interactable);
  EXPECT_FALSE(gift->gameObject().activeSelf());
  EXPECT_FALSE(claim->Click()) << "a second tap pays nothing";
  EXPECT_EQ(GameData::GetTotalMoney(), 500);
  // 7.9 s is too early and 8.1 s is enough, which puts the menu about 8 s after the claim.
  game.run(7.9f);
  EXPECT_FALSE(ad->IsMenuLoaded);
  game.run(0.2f);
  EXPECT_TRUE(ad->IsMenuLoaded) << "the close went on with the start-up";
}

TEST_F(PagesTest, QuittingOnTheGiftPaysNothing) {
  ad->WelcomeGiftReward = 500;
  // Set by hand as already received: quitting must neither pay the 500 nor take this mark back.
  Prefs::current().setString(prefkeys::IsGotWelcomeGift, "true");
  gift->Open();
  gift->QuitApp();
  EXPECT_TRUE(Application::quitRequested());
  EXPECT_EQ(GameData::GetTotalMoney(), 0);
  EXPECT_EQ(stored(prefkeys::IsGotWelcomeGift), "true");
}

// --- the rate button -----------------------------------------------------------------------------

Button& rateButton(TestGame& game) {
  GameObject& o = game.create("RateUs");
  auto& b = o.addComponent<Button>();
  o.addComponent<RateBtnHandler>();
  return b;
}

TEST_F(PagesTest, RateButtonOpensThePageAndGoesOutOfUseOnceRated) {
  Button& b = rateButton(game);
  game.frames(1);
  EXPECT_TRUE(b.interactable);
  EXPECT_TRUE(b.Click());
  EXPECT_TRUE(rate->gameObject().activeSelf());
  rate->StarClick(2);
  // Thanking raises the same success event as the store path, and the button listens to that
  // event.
  rate->ThankYouClick();
  EXPECT_FALSE(b.interactable) << "the success event reached the button";

  // A later scene's button reads the stored answer.
  Button& later = rateButton(game);
  game.frames(1);
  EXPECT_FALSE(later.interactable);
}

TEST_F(PagesTest, DestroyedRateButtonsLeaveTheEvent) {
  // The event is shared by the whole process, so the test compares with the count at its start and
  // not with zero.
  const size_t before = RatePage::RateSuccessCallBack.count();
  Button& b = rateButton(game);
  game.frames(1);
  EXPECT_EQ(RatePage::RateSuccessCallBack.count(), before + 1);
  destroy(&b.gameObject());
  // The count is read only after a further frame, giving the destruction time to take effect.
  game.frames(1);
  EXPECT_EQ(RatePage::RateSuccessCallBack.count(), before);
  rate->Open();
  rate->StarClick(1);
  rate->ThankYouClick();  // would reach the destroyed button if it had stayed subscribed
  EXPECT_EQ(stored(prefkeys::IsRated), "true");
}

}  // namespace
}  // namespace fp::test
