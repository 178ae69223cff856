// The rate and share prompts after a level, the social-follow panel, the follow and share actions
// with their rewards, and the button handlers.

#include <string>
#include <vector>

#include "RewardsFixture.h"
#include "core/PrefKeys.h"
#include "platform/android/AndroidBridge.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/os/Browser.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/Button.h"
#include "promotion/SocialBtnsController.h"
#include "promotion/SocialButtonHandlers.h"

namespace fp::test {
namespace {

// The rate and share pages come from the pages folder. A registered page is used as it is; until
// one is registered, a stand-in under its name counts its openings.
template <int Which> struct StandInPage : Component {
  // The number has no use inside the struct; it makes each instantiation a distinct C++ type, so
  // that different page names can be registered with different component types.
  int opened = 0;
  void Open() { ++opened; }
  static void describe(ComponentType<StandInPage>& t) { t.method("Open", &StandInPage::Open); }
};

Component& placePage(TestGame& game, const std::string& type) {
  ComponentRegistry& registry = ComponentRegistry::global();
  if (!registry.find(type)) {
    if (type == "RatePage") registry.add<StandInPage<0>>(type);
    else if (type == "SharePage") registry.add<StandInPage<1>>(type);
    else registry.add<StandInPage<2>>(type);
  }
  GameObject& object = game.create(type);
  object.attachComponent(registry.create(type));
  // The component just attached is the last in the object's list.
  return *object.components().back();
}

int openings(const AdManager& ads, const std::string& page) {
  int n = 0;
  for (const auto& p : ads.popUpsShown()) n += p.name == page;
  return n;
}

int standInOpenings(Component& page) {
  if (auto* p = dynamic_cast<StandInPage<0>*>(&page)) return p->opened;
  if (auto* p = dynamic_cast<StandInPage<1>*>(&page)) return p->opened;
  if (auto* p = dynamic_cast<StandInPage<2>*>(&page)) return p->opened;
  return -1;  // the real page: its openings are in the scheduler's record
}

class TriggersTest : public RewardsTest {
 protected:
  void set(std::string_view key, const char* value) { Prefs::current().setString(key, value); }
};

// One row of the prompt table: the level lists and stored flags going in, and the name of the
// delayed call expected to come out.
struct PromptCase {
  const char* name;
  std::vector<int> rateIn, shareIn;
  const char* isRated;   // nullptr: absent
  const char* isShared;
  // Returned by the scheduler's reachability callback during the case.
  bool online;
  int level;
  const char* prompt;  // the delayed call scheduled, or nullptr
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of the
// struct. It prints the case's name in place of a dump of its bytes.
void PrintTo(const PromptCase& c, std::ostream* os) { *os << c.name; }
class PromptTest : public TriggersTest, public ::testing::WithParamInterface<PromptCase> {};

// Checks the return value and both delayed calls, so a case fails if the wrong prompt is
// scheduled, if both are, or if the result disagrees with what was scheduled.
TEST_P(PromptTest, AtMostOnePromptAfterALevel) {
  const PromptCase& c = GetParam();
  manager->RatingPopInLevels = c.rateIn;
  manager->SharingPopInLevels = c.shareIn;
  if (c.isRated) set(prefkeys::IsRated, c.isRated);
  if (c.isShared) set(prefkeys::IsFBShared, c.isShared);
  // Replaces the connection check with the case's flag, so the outcome does not hang on the
  // machine running the test.
  manager->reachability = [&] { return c.online; };
  EXPECT_EQ(manager->CheckAndDisplayPopUp(c.level), c.prompt != nullptr);
  // The null check has to come first, because a std::string must not be built from a null pointer.
  EXPECT_EQ(manager->isInvoking("ShowRatePopUp"), c.prompt && std::string(c.prompt) == "ShowRatePopUp");
  EXPECT_EQ(manager->isInvoking("ShowSharePopUp"), c.prompt && std::string(c.prompt) == "ShowSharePopUp");
}

// Level 3 stands in both lists of the first row, and the rate prompt wins. With the rated flag at
// "true" the same level gives the share prompt, and with both flags at "true" nothing is
// scheduled. The value "yes" does not count as rated.
INSTANTIATE_TEST_SUITE_P(
    Levels, PromptTest,
    ::testing::Values(
        PromptCase{"InBothListsRateWins", {3, 8}, {3, 5}, nullptr, nullptr, true, 3, "ShowRatePopUp"},
        PromptCase{"RatedTurnsItIntoShare", {3, 8}, {3, 5}, "true", nullptr, true, 3, "ShowSharePopUp"},
        PromptCase{"RatedAndSharedNothing", {3}, {3}, "true", "true", true, 3, nullptr},
        PromptCase{"AnythingButTrueIsNotRated", {3}, {}, "yes", nullptr, true, 3, "ShowRatePopUp"},
        PromptCase{"OfflineNothing", {3}, {3}, nullptr, nullptr, false, 3, nullptr},
        PromptCase{"ShareOnly", {3}, {5}, nullptr, nullptr, true, 5, "ShowSharePopUp"},
        PromptCase{"LevelInNeitherList", {3}, {5}, nullptr, nullptr, true, 4, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TriggersTest, RatePromptOpensTheRatePageOneSecondLater) {
  Component& page = placePage(game, "RatePage");
  game.frames(1);
  manager->RatingPopInLevels = {3};
  ASSERT_TRUE(manager->CheckAndDisplayPopUp(3));
  // Stops 0.05 s short of the delay to show that nothing opens early; the next 0.1 s crosses it.
  game.run(manager->popUpDelayTime() - 0.05f);
  EXPECT_EQ(openings(*manager, "RatePage"), 0);
  game.run(0.1f);
  EXPECT_EQ(openings(*manager, "RatePage"), 1);
  const int standIn = standInOpenings(page);
  // A real page yields -1 and skips this check; the scheduler's record above covers it.
  if (standIn >= 0) { EXPECT_EQ(standIn, 1); }
  EXPECT_FALSE(game.log.contains("no RatePage in the run"));
}

TEST_F(TriggersTest, SharePromptOpensTheSharePage) {
  Component& page = placePage(game, "SharePage");
  game.frames(1);
  manager->SharingPopInLevels = {5};
  ASSERT_TRUE(manager->CheckAndDisplayPopUp(5));
  // A single run past the delay is enough here, as the rate test already checks that nothing opens
  // early.
  game.run(manager->popUpDelayTime() + 0.05f);
  EXPECT_EQ(openings(*manager, "SharePage"), 1);
  const int standIn = standInOpenings(page);
  if (standIn >= 0) { EXPECT_EQ(standIn, 1); }
}

// The prompt outlives the page that asked for it; when it comes due without a rate page in the
// run it is dropped with a line, not sent to a page that has gone.
TEST_F(TriggersTest, ADelayedPromptWithoutItsPageIsDropped) {
  manager->RatingPopInLevels = {3};
  manager->CheckAndDisplayPopUp(3);
  game.run(1.1f);
  EXPECT_TRUE(game.log.contains("no RatePage in the run; the rate prompt is not shown"));
  EXPECT_EQ(openings(*manager, "RatePage"), 0);
}

// --- the welcome step of the start-up ----------------------------------------------------------

// The first run opens the welcome-gift page and waits for it (its close starts the menu); a
// splash scene without the page goes on to the menu rather than wait for ever.
TEST_F(PromotionTest, TheFirstRunOpensTheWelcomeGiftAndWaitsForIt) {
  // The page is placed before the scheduler is created, so it is already there when the start-up
  // reaches the welcome step.
  Component& page = placePage(game, "WelcomeGiftPage");
  auto& scheduler = game.create("AdManager").addComponent<AdManager>();
  // Without the page, the test below finds the attempt to open the menu in the log by 8.1 s.
  // Running to 9.0 s therefore shows that the menu is being held back and is not merely late.
  game.run(9.0f);
  // The gift is marked as given although the page has not been closed, so the flag does not depend
  // on the player finishing with the page.
  EXPECT_EQ(Prefs::current().getString(prefkeys::IsGotWelcomeGift), "true");
  EXPECT_EQ(openings(scheduler, "WelcomeGiftPage"), 1);
  const int standIn = standInOpenings(page);
  if (standIn >= 0) { EXPECT_EQ(standIn, 1); }
  EXPECT_FALSE(game.log.contains("no scene manager to open the menu")) << "the menu waits for the page";
}

TEST_F(PromotionTest, WithoutAWelcomePageTheStartUpGoesOn) {
  game.create("AdManager").addComponent<AdManager>();
  game.run(8.1f);
  EXPECT_TRUE(game.log.contains("no WelcomeGiftPage in the run; the welcome gift is not shown"));
  // There is no scene manager in this run, so this line is the sign that the start-up went on to
  // the menu step.
  EXPECT_TRUE(game.log.contains("no scene manager to open the menu"));
}

// --- follow and share --------------------------------------------------------------------------

// Every press used to pay the reward again: an endless source of coins.
TEST_F(TriggersTest, AFollowPressedTwicePaysOnce) {
  // Both presses come before the two-second payment is due, so the second one must be recognised
  // while the first reward is still pending.
  manager->FBLike(100);
  manager->FBLike(100);
  game.run(2.1f);
  EXPECT_EQ(GameData::GetTotalMoney(), 100);
  // Only the payment is limited to one; the page itself opens on both presses.
  EXPECT_EQ(Browser::opened(), (std::vector<std::string>{manager->FacebookPageUrl, manager->FacebookPageUrl}));
  EXPECT_EQ(Prefs::current().getString(prefkeys::FacebookUsed), "true");
  EXPECT_EQ(popUp->Desc->text, "Thank you for Sharing!");
}

// One row per service: the follow action, the preference key it marks and the scheduler field
// holding the address it opens.
struct FollowCase {
  const char* name;
  void (*action)(AdManager&, int);
  std::string_view key;
  // A pointer to a data member, read through the manager when the test runs, so the row follows
  // whatever address the scheduler then holds.
  std::string AdManager::*address;
};
void PrintTo(const FollowCase& c, std::ostream* os) { *os << c.name; }
class FollowTest : public TriggersTest, public ::testing::WithParamInterface<FollowCase> {};

// Covers the time before the payment, the payment itself and a repeat. Nothing is paid at 1.9 s,
// 40 coins are there at 2.1 s, and after a second press the total is still 40, not 80.
TEST_P(FollowTest, OpensMarksAndPaysTwoSecondsLaterOncePerService) {
  const FollowCase& c = GetParam();
  c.action(*manager, 40);
  EXPECT_EQ(Browser::lastOpened(), (*manager).*c.address);
  // The mark is stored at once, ahead of the reward, which is still two seconds away.
  EXPECT_EQ(Prefs::current().getString(c.key), "true");
  game.run(1.9f);
  EXPECT_EQ(GameData::GetTotalMoney(), 0);
  game.run(0.2f);
  EXPECT_EQ(GameData::GetTotalMoney(), 40);
  c.action(*manager, 40);
  game.run(2.1f);
  EXPECT_EQ(GameData::GetTotalMoney(), 40);
}

INSTANTIATE_TEST_SUITE_P(
    Services, FollowTest,
    // Plain functions rather than member-function pointers: GCC 12's UBSan misreads a call through
    // one in a parameterised fixture as a misaligned access.
    ::testing::Values(FollowCase{"SocialNetwork", [](AdManager& m, int c) { m.FBLike(c); }, prefkeys::FacebookUsed,
                                 &AdManager::FacebookPageUrl},
                      FollowCase{"VideoChannel", [](AdManager& m, int c) { m.YoutubeSubscribe(c); }, prefkeys::YoutubeUsed,
                                 &AdManager::YoutubeChannelUrl},
                      FollowCase{"MicroBlog", [](AdManager& m, int c) { m.TwitterFollow(c); }, prefkeys::TwitterUsed,
                                 &AdManager::TwitterPageUrl},
                      FollowCase{"PhotoSharing", [](AdManager& m, int c) { m.InstagramFollow(c); }, prefkeys::InstagramUsed,
                                 &AdManager::InstagramPageUrl}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TriggersTest, AFollowWithoutARewardMarksButGrantsNothing) {
  manager->FBLike(0);
  game.run(2.5f);
  EXPECT_EQ(Prefs::current().getString(prefkeys::FacebookUsed), "true");
  EXPECT_EQ(GameData::GetTotalMoney(), 0);
  // A reward of 0 also suppresses the thank-you pop-up, not just the coins.
  EXPECT_FALSE(popUpOpen());
}

TEST_F(TriggersTest, ShareGoesThroughTheBridgeAndItsRewardIsPaidOnce) {
  // The bridge's history is shared, so it is emptied to let the count and the index below refer to
  // this test's calls alone.
  AndroidBridge::clearHistory();
  manager->ShareUrl = "https://frostpin.example/play";
  // A share without a reward must not use up the single payment: the 50 coins further down are
  // still granted after it.
  manager->FacebookShare(0);
  game.run(2.5f);
  EXPECT_EQ(GameData::GetTotalMoney(), 0);
  EXPECT_FALSE(Prefs::current().hasKey(prefkeys::IsFBShared));  // the share page stores it
  manager->FacebookShare(50);
  manager->FacebookShare(50);
  game.run(2.1f);
  EXPECT_EQ(GameData::GetTotalMoney(), 50);
  // All three shares reach the bridge, the one with reward 0 and both with 50, though just one of
  // them is paid.
  ASSERT_EQ(AndroidBridge::calls().size(), 3u);
  EXPECT_EQ(AndroidBridge::calls()[0].describe(),
            "com.brellix.webviewhandler.WebViewActivity.FBShare(\"https://frostpin.example/play\")");
  // The desktop's stand-in opens the shared link in the browser.
  EXPECT_EQ(Browser::lastOpened(), "https://frostpin.example/play");
  manager->ShareIT();
  EXPECT_EQ(AndroidBridge::calls().back().describe(), "com.brellix.webviewhandler.WebViewActivity.shareIt(2)");
}

// --- the social-follow panel -------------------------------------------------------------------

class PanelTest : public TriggersTest {
 protected:
  // Builds the panel while it is inactive, so a test can fill the store first and then open the
  // panel by activating it.
  PanelTest() {
    GameObject& panel = game.create("SocialBtns");
    panel.setActive(false);
    social = &panel.addComponent<SocialBtnsController>();
    social->FacebookBtn = &panel.createChild("Facebook");
    social->YoutubeBtn = &panel.createChild("Youtube");
    social->TwitterBtn = &panel.createChild("Twitter");
    social->InstagramBtn = &panel.createChild("Instagram");
    social->FBCoinsTxt = &social->FacebookBtn->createChild("Coins").addComponent<Text>();
    // Differs from the 100 coins shown for Facebook, so a mix-up of the two rewards or their
    // labels would be noticed.
    social->YoutubeRewardCoins = 70;
    social->YoutubeCoinsTxt = &social->YoutubeBtn->createChild("Coins").addComponent<Text>();
  }
  // The order matches the service numbers used by shownType: 0 Facebook, 1 YouTube, 2 Twitter, 3
  // Instagram. Reordering the list would break the comparison in PanelOpenTest.
  std::vector<bool> shown() const {
    return {social->FacebookBtn->activeSelf(), social->YoutubeBtn->activeSelf(), social->TwitterBtn->activeSelf(),
            social->InstagramBtn->activeSelf()};
  }
  SocialBtnsController* social = nullptr;
};

// One row of the panel table: the services already used and the stored type, then the button
// expected and the type stored afterwards.
struct PanelCase {
  const char* name;
  std::vector<std::string_view> used;  // keys stored "true"
  const char* storedType;              // nullptr: absent; else an int, or "yes" written to a used key
  int shows;                           // -1: no button
  // One more than the button shown, or the old value when no button is left to show.
  int storedAfter;
};
void PrintTo(const PanelCase& c, std::ostream* os) { *os << c.name; }
class PanelOpenTest : public PanelTest, public ::testing::WithParamInterface<PanelCase> {};

TEST_P(PanelOpenTest, ShowsTheNextUnusedService) {
  const PanelCase& c = GetParam();
  for (std::string_view key : c.used) Prefs::current().setString(key, "true");
  // Without a stored type the key stays absent, which is the state of a first run.
  if (c.storedType) Prefs::current().setInt(prefkeys::ScocialBtnType, std::stoi(c.storedType));
  social->gameObject().setActive(true);
  game.frames(1);
  EXPECT_EQ(social->shownType(), c.shows);
  // Starts with every button hidden and turns on the expected one. The value -1 must not be used
  // as an index, so it leaves all four hidden.
  std::vector<bool> expected(4, false);
  if (c.shows >= 0) expected[static_cast<size_t>(c.shows)] = true;
  EXPECT_EQ(shown(), expected);
  EXPECT_EQ(Prefs::current().getInt(prefkeys::ScocialBtnType, 0), c.storedAfter);
}

using K = std::string_view;
// The search starts at the stored type and skips used services. With type 1 and YouTube used it
// shows 2 and stores 3. Showing 3 stores 4, which is a legal stored value and starts from 0 next
// time. A type of -5 is read as 0; with Facebook used, that gives 1 and stores 2.
INSTANTIATE_TEST_SUITE_P(
    Stored, PanelOpenTest,
    ::testing::Values(
        PanelCase{"FirstRun", {}, nullptr, 0, 1},
        PanelCase{"VideoUsedTypeOneShowsMicroBlog", {K(prefkeys::YoutubeUsed)}, "1", 2, 3},
        PanelCase{"FourAfterPhotoSharingWrapsToZero", {}, "4", 0, 1},
        PanelCase{"ThreeUsedShowsPhotoSharingAndStoresFour",
                  {K(prefkeys::FacebookUsed), K(prefkeys::YoutubeUsed), K(prefkeys::TwitterUsed)}, "0", 3, 4},
        PanelCase{"AllFourUsedNoButtonTypeUnchanged",
                  {K(prefkeys::FacebookUsed), K(prefkeys::YoutubeUsed), K(prefkeys::TwitterUsed),
                   K(prefkeys::InstagramUsed)}, "2", -1, 2},
        // A damaged store: a type outside 0..4 counts as 0, and the look-up ends after four tries.
        PanelCase{"DamagedTypeReadAsZero", {}, "97", 0, 1},
        PanelCase{"NegativeTypeReadAsZero", {K(prefkeys::FacebookUsed)}, "-5", 1, 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PanelTest, AStoredValueOtherThanTrueCountsAsUnused) {
  Prefs::current().setString(prefkeys::FacebookUsed, "yes");
  social->gameObject().setActive(true);
  game.frames(1);
  EXPECT_EQ(social->shownType(), 0);
}

TEST_F(PanelTest, APressFollowsAndTheNextServiceTakesItsPlace) {
  social->gameObject().setActive(true);
  // Waits out the press guard so that the first press is accepted.
  game.run(SocialBtnsController::kPressGuardSeconds);
  EXPECT_EQ(social->FBCoinsTxt->text, "100");
  EXPECT_EQ(social->YoutubeCoinsTxt->text, "70");
  social->FacebookBtnClick();
  // The panel moves to the next service within the press itself; no frame is needed.
  EXPECT_EQ(social->shownType(), 1);
  EXPECT_EQ(Browser::lastOpened(), manager->FacebookPageUrl);
  game.run(2.1f);
  EXPECT_EQ(GameData::GetTotalMoney(), 100);
  // Each opening moves on; a followed service never comes back.
  social->Close();
  social->gameObject().setActive(true);
  game.frames(1);
  // The opening showed 0 and the press moved on to 1, so the reopened panel starts from 2.
  EXPECT_EQ(social->shownType(), 2);
  // Three more openings take the turn past Instagram and round the end, where the used Facebook
  // entry has to be skipped: 3, then 1, then 2.
  for (int i = 0; i < 3; ++i) {
    social->Close();
    social->gameObject().setActive(true);
    game.frames(1);
    EXPECT_NE(social->shownType(), 0) << i;
  }
}

// The next service's button appears where the pressed one was: a double tap followed it too.
TEST_F(PanelTest, ADoubleTapFollowsOneService) {
  social->gameObject().setActive(true);
  game.run(SocialBtnsController::kPressGuardSeconds);
  social->FacebookBtnClick();
  // A few frames stand for the short gap between two taps, well inside the guard time.
  game.frames(6);
  social->YoutubeBtnClick();
  // Long enough for the reward to be paid and for the guard to run out, so the later press can be
  // accepted.
  game.run(2.1f);
  EXPECT_EQ(Browser::opened().size(), 1u);
  EXPECT_EQ(Prefs::current().getString(prefkeys::YoutubeUsed, "false"), "false");
  // Facebook's reward alone; had the second tap counted, YouTube's 70 would have been added.
  EXPECT_EQ(GameData::GetTotalMoney(), 100);
  social->YoutubeBtnClick();  // a deliberate press later is taken
  EXPECT_EQ(Prefs::current().getString(prefkeys::YoutubeUsed), "true");
}

TEST_F(PanelTest, TheSchedulerOpensAndClosesThePanel) {
  manager->ShowSocialBtns();
  EXPECT_TRUE(social->gameObject().activeSelf());
  // No frame has run since ShowSocialBtns, so the button is chosen during activation itself.
  EXPECT_EQ(social->shownType(), 0);
  manager->HideSocialBtns();
  EXPECT_FALSE(social->gameObject().activeSelf());
}

// --- button handlers ---------------------------------------------------------------------------

TEST_F(TriggersTest, HandlerButtonsLogAndRunTheirAction) {
  GameObject& like = game.create("Like");
  Button& likeButton = like.addComponent<Button>();
  // The handlers carry different rewards, 25 and 0, so the final total of 25 can only come from
  // the like button.
  like.addComponent<FBLikeHandler>().RewardCoins = 25;
  GameObject& share = game.create("Share");
  Button& shareButton = share.addComponent<Button>();
  share.addComponent<FBShareHandler>().RewardCoins = 0;
  game.frames(1);
  likeButton.Click();
  shareButton.Click();
  EXPECT_EQ(game.log.count("----------- FBLikeHandler"), 1);
  EXPECT_EQ(game.log.count("----------- FBShareHandler"), 1);
  // The share button was clicked last, so its call is the latest one in the bridge's history.
  EXPECT_EQ(AndroidBridge::calls().back().method, "FBShare");
  game.run(2.1f);
  EXPECT_EQ(GameData::GetTotalMoney(), 25);
}

}  // namespace
}  // namespace fp::test
