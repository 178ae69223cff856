// Crediting promotion coins: CallbacksController, the coins-added pop-up, the timed credit and the
// scheduler's rewarded video with its promise or callback.

#include <limits>
#include <string>
#include <vector>

#include "RewardsFixture.h"
#include "core/CoinCount.h"
#include "platform/ads/Toast.h"

namespace fp::test {
namespace {

// One row: the three arguments of the call, then what must be seen afterwards. `thanks` is
// compared only in rows with `popUp` true, because the test returns before the text checks in the
// others.
struct AddCoinsCase {
  const char* name;
  int coins;
  RewardDescType desc;
  RewardType type;
  bool popUp;
  const char* thanks;  // the pop-up's Desc afterwards ("KEEP": the text it had)
};
// googletest finds this by argument-dependent lookup, so it must stay in the namespace of
// AddCoinsCase. A failing row is then reported by its name instead of as raw bytes.
void PrintTo(const AddCoinsCase& c, std::ostream* os) { *os << c.name; }

class AddCoinsTest : public RewardsTest, public ::testing::WithParamInterface<AddCoinsCase> {};

// The purse starts at 40, not 0, so that adding can be told from overwriting: the WatchVideo row
// must end at 40 + 1000 = 1040.
TEST_P(AddCoinsTest, CreditsAndOpensThePopUpForItsType) {
  const AddCoinsCase& c = GetParam();
  GameData::SetTotalMoney(40);
  // A marker text separates two outcomes that both show no thanks: a description that blanks the
  // text ends as "", and one that leaves it alone still reads "KEEP".
  popUp->Desc->text = "KEEP";
  callbacks->AddCoins(c.coins, c.desc, c.type);
  EXPECT_EQ(GameData::GetTotalMoney(), 40 + c.coins);
  EXPECT_EQ(popUpOpen(), c.popUp);
  if (!c.popUp) return;
  EXPECT_EQ(popUp->Desc->text, c.thanks);
  EXPECT_EQ(popUp->RewardDesc->text, "Your reward " + std::to_string(c.coins) + " Coins");
}

// The reward type decides about the pop-up, the description only about its text. Two rows share
// the WelcomeGift description: with type Coins the pop-up opens, with type WelcomeGift it stays
// shut. The WatchVideo description is paired in the same way with Coins and WatchVideoAgain.
INSTANTIATE_TEST_SUITE_P(
    Types, AddCoinsTest,
    ::testing::Values(
        AddCoinsCase{"Rating", 100, RewardDescType::Rating, RewardType::Coins, true, "Thank you for Rating!"},
        AddCoinsCase{"Sharing", 30, RewardDescType::Sharing, RewardType::Coins, true, "Thank you for Sharing!"},
        AddCoinsCase{"WatchVideo", 1000, RewardDescType::WatchVideo, RewardType::Coins, true, "Thank you for Watching!"},
        AddCoinsCase{"Notification", 5, RewardDescType::Notification, RewardType::Coins, true, ""},
        AddCoinsCase{"Other", 5, RewardDescType::Other, RewardType::Coins, true, ""},
        AddCoinsCase{"WelcomeGiftDescKeepsTheText", 7, RewardDescType::WelcomeGift, RewardType::Coins, true, "KEEP"},
        AddCoinsCase{"ZeroStillOpens", 0, RewardDescType::Rating, RewardType::Coins, true, "Thank you for Rating!"},
        AddCoinsCase{"WelcomeGiftNoPopUp", 50, RewardDescType::WelcomeGift, RewardType::WelcomeGift, false, ""},
        AddCoinsCase{"AnotherVideoNoPopUp", 250, RewardDescType::WatchVideo, RewardType::WatchVideoAgain, false, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// A 32-bit total wrapped round: a rich player's next reward made the coins negative.
TEST_F(RewardsTest, TheTotalSaturatesInsteadOfWrapping) {
  constexpr int kMax = std::numeric_limits<int>::max();
  // Ten below the limit, a credit of 100 would run 90 past it. The second credit starts at the
  // limit and adds the largest int there is, so the sum must be checked before it is formed or
  // made in a wider type.
  GameData::SetTotalMoney(kMax - 10);
  callbacks->AddCoins(100, RewardDescType::Rating, RewardType::Coins);
  EXPECT_EQ(GameData::GetTotalMoney(), kMax);
  callbacks->AddCoins(kMax, RewardDescType::WatchVideo, RewardType::Coins);
  EXPECT_EQ(GameData::GetTotalMoney(), kMax);
}

// The menu's coin total showed the old count under the pop-up that announced the new one.
TEST_F(RewardsTest, ACoinTotalOnScreenShowsTheCreditAtOnce) {
  GameObject& money = game.create("Money");
  auto& count = money.addComponent<CoinCount>();
  count.text = &money.addComponent<Text>();
  count.text->text = "0";
  game.frames(1);
  // No frame runs between the credit and the check, so the label has to be refreshed within the
  // call itself and not by a later update. The purse starts empty here, hence "100".
  callbacks->AddCoins(100, RewardDescType::Sharing, RewardType::Coins);
  EXPECT_EQ(count.text->text, "100");
}

// A refusal must leave no trace but the log line: the total, the pop-up and the list of credits
// are each checked, since a credit recorded without being paid would also be wrong.
TEST_F(RewardsTest, ANegativeRewardIsRefusedAndChangesNothing) {
  GameData::SetTotalMoney(500);
  callbacks->AddCoins(-200, RewardDescType::Sharing, RewardType::Coins);
  EXPECT_EQ(GameData::GetTotalMoney(), 500);
  EXPECT_FALSE(popUpOpen());
  EXPECT_TRUE(game.log.contains("a reward of -200 coins (Sharing) is refused"));
  EXPECT_TRUE(callbacks->credits().empty());
}

TEST_F(RewardsTest, DelayedCreditComesTwoSecondsLaterWithThePopUp) {
  // The delayed credit is a sequence and has to be handed to startSequence to run. The two checks
  // bracket the 2 s wait: nothing at 1.95 s, everything at 2.05 s.
  manager->startSequence(manager->AddCoinsWithDelay(2, 30, RewardDescType::Sharing));
  game.run(1.95f);
  EXPECT_EQ(GameData::GetTotalMoney(), 0);
  EXPECT_FALSE(popUpOpen());
  game.run(0.1f);
  EXPECT_EQ(GameData::GetTotalMoney(), 30);
  EXPECT_TRUE(popUpOpen());
  EXPECT_EQ(popUp->Desc->text, "Thank you for Sharing!");
  ASSERT_EQ(callbacks->credits().size(), 1u);
  // The delayed call names no reward type; it is credited as Coins, the type that opens the
  // pop-up.
  EXPECT_EQ(callbacks->credits()[0].type, RewardType::Coins);
}

TEST_F(RewardsTest, PopUpSlidesInAndItsCloseButtonGrowsInLater) {
  callbacks->AddCoins(10, RewardDescType::Rating, RewardType::Coins);
  // Both start values are set inside AddCoins: no frame has run yet, and the panel is already 1000
  // units up with its button at scale zero.
  EXPECT_NEAR(popUp->PopUp->transform().localPosition().y, 1000.0f, 0.5f);
  EXPECT_NEAR(popUp->CloseBtn->transform().localScale().x, 0.0f, 1e-4f);
  game.run(0.5f);
  EXPECT_NEAR(popUp->PopUp->transform().localPosition().y, 0.0f, 1.0f);
  // 0.5 s have already passed, so this stops 0.1 s short of the button's delay, where it must
  // still be invisible. The next 0.7 s end 0.6 s after the delay, enough for it to grow to almost
  // full size.
  game.run(CoinsAddedPopUp::kCloseButtonDelay - 0.6f);
  EXPECT_NEAR(popUp->CloseBtn->transform().localScale().x, 0.0f, 1e-4f);
  game.run(0.7f);
  EXPECT_NEAR(popUp->CloseBtn->transform().localScale().x, 1.0f, 0.05f);
  popUp->Close();
  EXPECT_FALSE(popUpOpen());
}

// --- the scheduler's rewarded video -------------------------------------------------------------

TEST_F(RewardsTest, PromisedCoinsOfAWatchedVideoArePaidOnceWithThePopUp) {
  manager->ShowRewardVideo(1000, RewardType::Coins);
  ASSERT_TRUE(advertUp());
  watchToTheEnd();
  EXPECT_EQ(GameData::GetTotalMoney(), 1000);
  EXPECT_EQ(popUp->Desc->text, "Thank you for Watching!");
  // A late or repeated completion of the same video once paid the promise again.
  manager->VideoWatchedSuccessfully(true);
  EXPECT_EQ(GameData::GetTotalMoney(), 1000);
  // The number of credits is checked beside the total, so a second entry would show even if it
  // moved no coins.
  EXPECT_EQ(callbacks->credits().size(), 1u);
}

// `paid` also stands for the pop-up: the test expects it open exactly when `paid` is above zero.
struct PromiseCase {
  const char* name;
  RewardType type;
  bool watched;
  int paid;
};
void PrintTo(const PromiseCase& c, std::ostream* os) { *os << c.name; }
class PromiseTest : public RewardsTest, public ::testing::WithParamInterface<PromiseCase> {};

TEST_P(PromiseTest, OnlyACoinPromiseOfAWatchedVideoPays) {
  const PromiseCase& c = GetParam();
  manager->ShowRewardVideo(300, c.type);
  if (c.watched) watchToTheEnd();
  else {
    // Closing halfway through the advert ends it unwatched, so even a promise of type Coins must
    // pay nothing.
    game.run(kAdvert / 2);
    tapClose();
  }
  EXPECT_EQ(GameData::GetTotalMoney(), c.paid);
  EXPECT_EQ(popUpOpen(), c.paid > 0);
}

// The same 300 coins are promised in each row, so a paid total of 0 comes from the type or from
// the early close and not from the amount.
INSTANTIATE_TEST_SUITE_P(Promises, PromiseTest,
                         ::testing::Values(PromiseCase{"CoinsWatched", RewardType::Coins, true, 300},
                                           PromiseCase{"CoinsClosedEarly", RewardType::Coins, false, 0},
                                           PromiseCase{"DoubleCoinsOnlyLogged", RewardType::DoubleCoins, true, 0},
                                           PromiseCase{"ResumeOnlyLogged", RewardType::Resume, true, 0},
                                           PromiseCase{"WelcomeGiftNothing", RewardType::WelcomeGift, true, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RewardsTest, NotWatchedWithACallbackCallsItWithFalseAndClearsIt) {
  std::vector<bool> results;
  manager->ShowRewardVideoWithCallback([&](bool r) { results.push_back(r); });
  manager->VideoWatchedSuccessfully(false);
  // Comparing the whole vector checks the value and the number of calls together: a callback run
  // twice would give two entries.
  EXPECT_EQ(results, std::vector<bool>{false});
  // The stored callback must be empty afterwards, or the completion of a later video would call it
  // again, here with a reference to a local vector.
  EXPECT_FALSE(manager->RewardSuccessEvent);
  EXPECT_EQ(GameData::GetTotalMoney(), 0);
}

TEST_F(RewardsTest, ACompletionWithNoVideoOnScreenGrantsNothing) {
  // The promise is written straight into the fields, without ShowRewardVideo. It is complete and
  // payable, so the only thing that can hold back the 500 coins is that no video is running.
  manager->VideoRewardCoins = 500;
  manager->VideoRewardType = static_cast<int>(RewardType::Coins);
  manager->VideoWatchedSuccessfully(true);
  EXPECT_EQ(GameData::GetTotalMoney(), 0);
  EXPECT_TRUE(game.log.contains("no rewarded video in flight"));
}

TEST_F(RewardsTest, AnotherVideoFromThePopUpPaysItsCoinsWithoutANewPopUp) {
  manager->RewardToWatchAnotherVideo = 250;
  callbacks->AddCoins(100, RewardDescType::Rating, RewardType::Coins);
  popUp->WatchVideoClick();
  ASSERT_TRUE(advertUp());
  watchToTheEnd();
  // 100 from the rating and 250 from the video. The first credit opened the pop-up, so finding it
  // shut shows that it was closed on the way and that the second credit did not reopen it.
  EXPECT_EQ(GameData::GetTotalMoney(), 350);
  EXPECT_FALSE(popUpOpen());
  ASSERT_TRUE(Toast::find());
  const auto& toasts = Toast::find()->history();
  // The size is asserted before indexing because it is unsigned: with fewer than two entries,
  // size() - 2 would wrap to a huge index. The two messages differ only in the capital C, so their
  // order matters.
  ASSERT_GE(toasts.size(), 2u);
  EXPECT_EQ(toasts[toasts.size() - 2], "250 coins added successfully");
  EXPECT_EQ(toasts.back(), "250 Coins added successfully");
}

}  // namespace
}  // namespace fp::test
