/*
 * Checks the advert scheduler: what it plans when a page opens, the time gate between shows, the
 * rotation through networks, and the callback of its rewarded video. Tests set the manager's
 * public fields, move the game clock, and read the outcome from log lines, pending invocations and
 * indices. The first frame starts the rotations, so tests run one frame before using them and
 * change a list before that frame when the start position matters. A show moves both the gate and
 * the rotation, which later calls in the same test depend on.
 */
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "PromotionFixture.h"
#include "platform/ads/Toast.h"
#include "platform/time/Time.h"
#include "promotion/AdManager.h"

namespace fp::test {
namespace {

class SchedulerTest : public PromotionTest {
 protected:
  // No frame has run when a test body begins, so start-up values can still be changed or inspected
  // there.
  SchedulerTest() { manager = &game.create("Splash").addComponent<AdManager>(); }
  // Runs until the game clock reads `t` seconds.
  void runTo(float t) { game.run(t - Time::time()); }
  AdManager* manager = nullptr;
};

// One row of the page table: the page and its switches go in, and the two flags say which delayed
// steps must be pending afterwards.
struct PageCase {
  const char* name;
  PageType page;
  std::array<int, 6> adInPages;
  bool showsAd;     // a delayed "ShowAd" is pending afterwards
  bool requestsAd;  // the request step ran or is pending
};
void PrintTo(const PageCase& c, std::ostream* os) { *os << c.name; }


class RunActionsTest : public SchedulerTest, public ::testing::WithParamInterface<PageCase> {};

// The clock does not advance after RunActions, so the delayed steps are seen while they are still
// pending and none has run yet.
TEST_P(RunActionsTest, PageActions) {
  const PageCase& c = GetParam();
  game.frames(1);
  manager->AdInPages = c.adInPages;
  manager->LastAdShownTime = Time::time();  // a show just now: a request waits for the gate
  manager->RunActions(c.page, 3, 0);
  EXPECT_EQ(game.log.count("----- RunActions pageType=" + std::string(pageName(c.page))), 1);
  EXPECT_EQ(manager->isInvoking("ShowAd"), c.showsAd);
  EXPECT_EQ(manager->isInvoking("RequestAdWithDelay"), c.requestsAd);
}

// An entry of 0 switches its slot off. With these defaults slots 0, 3 and 5 are on, so LC and LF
// show an advert while PreLF, which reads slot 4, does not.
constexpr std::array<int, 6> kDefault{1, 0, 0, 4, 0, 6};
constexpr std::array<int, 6> kAll{1, 2, 3, 4, 5, 6};
constexpr std::array<int, 6> kNone{0, 0, 0, 0, 0, 0};

// End pages read their own slot: LC index 3, PreLF index 4, LF index 5. InGame only requests, and
// does so if one of the three end pages is on: {0,0,0,0,5,0} requests, {1,2,3,0,0,0} does not.
// Menu requests for the level selection at index 1, which is 2 in the first Menu row and 0 in the
// second.
INSTANTIATE_TEST_SUITE_P(
    Pages, RunActionsTest,
    ::testing::Values(PageCase{"LcDefault", PageType::LC, kDefault, true, false},
                      PageCase{"LcSwitchedOff", PageType::LC, {1, 0, 0, 0, 0, 6}, false, false},
                      PageCase{"LfDefault", PageType::LF, kDefault, true, false},
                      // Index 4 is the pre-fail page and index 5 the failed page.
                      PageCase{"LfReadsIndex5", PageType::LF, {1, 0, 0, 0, 6, 0}, false, false},
                      PageCase{"PreLfReadsIndex4", PageType::PreLF, {1, 0, 0, 0, 5, 0}, true, false},
                      PageCase{"PreLfDefaultOff", PageType::PreLF, kDefault, false, false},
                      PageCase{"LvlSelection", PageType::LvlSelection, kAll, true, false},
                      PageCase{"LvlSelectionOff", PageType::LvlSelection, kNone, false, false},
                      PageCase{"Upgrade", PageType::Upgrade, kAll, true, false},
                      PageCase{"InGameRequests", PageType::InGame, kDefault, false, true},
                      PageCase{"InGameAnyEndPage", PageType::InGame, {0, 0, 0, 0, 5, 0}, false, true},
                      PageCase{"InGameNoEndPage", PageType::InGame, {1, 2, 3, 0, 0, 0}, false, false},
                      PageCase{"MenuRequestsForSelection", PageType::Menu, {1, 2, 0, 0, 0, 0}, false, true},
                      PageCase{"MenuNothingToRequest", PageType::Menu, kDefault, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SchedulerTest, LcShowsItsInterstitialAfterItsDelay) {
  game.frames(1);
  manager->LcAdDelay = 1.5f;
  manager->RunActions(PageType::LC, 4, 0);
  // 1.4 s is short of the 1.5 s delay; the further 0.2 s brings the clock to 1.6 s, past it. The
  // gate is open because nothing has been shown yet.
  game.run(1.4f);
  EXPECT_FALSE(game.log.contains("ShowAd: interstitial"));
  game.run(0.2f);
  EXPECT_EQ(game.log.count("----------- ShowAd: interstitial of the first advert network"), 1);
}

TEST_F(SchedulerTest, TimeGateHoldsAShowUntilAdDelayHasPassed) {
  game.frames(1);
  manager->ShowAd();  // due at once: the gate starts at -AdDelay
  EXPECT_EQ(game.log.count("----------- ShowAd: interstitial of the first advert network"), 1);
  const float shownAt = manager->LastAdShownTime;
  runTo(shownAt + 30);
  manager->ShowAd();
  EXPECT_EQ(game.log.count("------- Wait for addelay or Ads Not Activated"), 1);
  // A refused show must leave the time of the last show alone, or repeated attempts would keep
  // pushing the gate back.
  EXPECT_EQ(manager->LastAdShownTime, shownAt);
  EXPECT_EQ(manager->adIndex(), 1);  // unchanged by the refused show
  // Just before the delay is out the gate is still shut (a gate at any fraction of it opens earlier).
  const float delay = static_cast<float>(manager->AdDelay);
  // With the starting AdDelay of 90 s this is 89.5 s after the show, still refused; the attempt at
  // 90 s goes through and uses the second network, since the first show moved the rotation.
  runTo(shownAt + delay - 0.5f);
  manager->ShowAd();
  EXPECT_EQ(game.log.count("------- Wait for addelay or Ads Not Activated"), 2);
  EXPECT_EQ(manager->LastAdShownTime, shownAt);
  runTo(shownAt + delay);
  manager->ShowAd();
  EXPECT_EQ(game.log.count("----------- ShowAd: interstitial of the second advert network"), 1);
}

TEST_F(SchedulerTest, RequestHalfwayToTheGate) {
  game.frames(1);
  manager->ShowAd();
  const float shownAt = manager->LastAdShownTime;
  runTo(shownAt + 60);
  manager->RequestAd();
  manager->RequestAd();  // a second request replaces the pending one
  // 60 s after the show 30 s of the 90 are left, and the request waits half of that, 15 s: nothing
  // at 14.9 s, done at 15.1 s. The count of one also shows that the two calls did not both run.
  game.run(14.9f);
  EXPECT_FALSE(game.log.contains("RequestAd: interstitial"));
  game.run(0.2f);
  EXPECT_EQ(game.log.count("----------- RequestAd: interstitial of the second advert network"), 1);
}

TEST_F(SchedulerTest, NoConnectionNoRequest) {
  game.frames(1);
  // Replaced before RunActions, because without a connection the request must not even be
  // scheduled.
  manager->reachability = [] { return false; };
  manager->RunActions(PageType::InGame, 1, 0);
  game.run(1.0f);
  EXPECT_FALSE(manager->isInvoking("RequestAdWithDelay"));
  EXPECT_FALSE(game.log.contains("RequestAd: interstitial"));
}

TEST_F(SchedulerTest, RotationSkipsAtMostTwoSwitchedOffEntries) {
  game.frames(1);
  manager->RotationAdsList = {1, 0, 0, 0, 2};
  manager->SetInitialAdIndex();
  EXPECT_EQ(manager->adIndex(), 0);
  manager->ShowAd();  // resets the counter, then three steps stop on the third 0
  // From index 0 the steps go to 1, 2 and 3. The limit on skipping ends the search there, on a
  // switched-off entry, before it reaches the 2 at index 4.
  EXPECT_EQ(manager->adIndex(), 3);
  EXPECT_EQ(game.log.count("----------- ShowAd: interstitial of the first advert network"), 1);
  manager->RotationAdsList = {0, 2};
  manager->SetInitialAdIndex();
  // The starting position also skips a switched-off entry: index 0 holds 0, so the rotation begins
  // at 1.
  EXPECT_EQ(manager->adIndex(), 1);
}

TEST_F(SchedulerTest, NotActivatedNetworkStillUsesTheGate) {
  game.frames(1);
  // No activated network answers to 7. The attempt still moves the rotation on and shuts the gate,
  // so the second ShowAd is refused although entry 1 names a usable network.
  manager->RotationAdsList = {7, 1};
  manager->SetInitialAdIndex();
  manager->ShowAd();
  EXPECT_EQ(game.log.count("----------- Ads Not Activated"), 1);
  EXPECT_EQ(manager->adIndex(), 1);
  manager->ShowAd();
  EXPECT_EQ(game.log.count("------- Wait for addelay or Ads Not Activated"), 1);
}

// Start-up order: the rotations start on the first frame, the gate at creation.
TEST_F(SchedulerTest, FirstFrameStartsTheRotationsAndNamesTheObject) {
  // Checked before any frame has run: the gate and the instance pointer are already set at
  // creation.
  EXPECT_EQ(manager->LastAdShownTime, -90.0f);
  EXPECT_EQ(AdManager::instance, manager);
  // The list is replaced before the first frame, so the video rotation starts from it and skips
  // the 0 to index 1.
  manager->RotationVideoAdsList = {0, 3};
  game.frames(1);
  EXPECT_EQ(manager->videoAdIndex(), 1);
  EXPECT_EQ(manager->gameObject().name(), "AdManager");
  EXPECT_TRUE(manager->gameObject().keptAcrossLoads());
}

// --- the scheduler's rewarded video (key chests, coins pop-up) --------------------------------

class SchedulerVideoTest : public SchedulerTest {
 protected:
  void ask() {
    // Results are kept in order of arrival, so a callback that runs twice would add an entry.
    manager->ShowRewardVideoWithCallback([this](bool r) { results.push_back(r); });
  }
  std::vector<bool> results;
};

TEST_F(SchedulerVideoTest, WatchedToTheEndDeliversTrueClosedEarlyFalse) {
  game.frames(1);
  ask();
  ASSERT_TRUE(showingLabel("advert network 1"));
  watchToTheEnd();
  ask();
  ASSERT_TRUE(showingLabel("advert network 2"));  // the video rotation moved on
  // Half the advert's length, so the close comes too early to earn the reward.
  game.run(kAdvert / 2);
  tapClose();
  EXPECT_EQ(results, (std::vector<bool>{true, false}));
  // The callback is empty again after delivery, so a later completion cannot reach an old
  // requester.
  EXPECT_FALSE(manager->RewardSuccessEvent);
}

TEST_F(SchedulerVideoTest, TwoRequestsInARowKeepOnlyTheSecondCallback) {
  game.frames(1);
  std::vector<int> calls;
  manager->ShowRewardVideoWithCallback([&](bool) { calls.push_back(1); });
  manager->ShowRewardVideoWithCallback([&](bool) { calls.push_back(2); });
  watchToTheEnd();
  EXPECT_EQ(calls, std::vector<int>{2});
  manager->VideoWatchedSuccessfully(true);  // delivered once, then cleared
  EXPECT_EQ(calls, std::vector<int>{2});
}

TEST_F(SchedulerVideoTest, SwitchedOffNetworkShowsNoVideo) {
  // Set before the first frame so that the rotation starts on an entry that shows no video.
  manager->RotationVideoAdsList = {5};
  game.frames(1);
  ask();
  EXPECT_FALSE(advertUp());
  EXPECT_TRUE(manager->RewardSuccessEvent);  // kept for a completion that may still come
}

TEST_F(SchedulerTest, ShowToastPutsTheMessageOnScreen) {
  manager->ShowToast("1000 Coins Added...");
  game.frames(1);
  ASSERT_TRUE(Toast::find());
  EXPECT_TRUE(Toast::find()->visible());
  // The latest message is the last entry of the history.
  EXPECT_EQ(Toast::find()->history().back(), "1000 Coins Added...");
}

}  // namespace
}  // namespace fp::test
