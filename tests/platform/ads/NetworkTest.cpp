/*
 * Plays the three kinds of ad client against the desktop test networks: unit objects with
 * callbacks, the shared rewarded video, and the placement network with its listener. The usual
 * path is load, let game time pass the half-second load, show, then let the advert run out or tap
 * its close button. Events are collected in vectors, so their order is checked as well as their
 * presence. Shown adverts and banners are read back from the shared DesktopAds object, whose
 * failure switches the tests turn on to force the error paths.
 */
#include <string>
#include <vector>

#include "AdsFixture.h"
#include "platform/ads/PlacementAdNetwork.h"
#include "platform/ads/UnitBannerView.h"
#include "platform/ads/UnitInterstitial.h"
#include "platform/ads/UnitRewardedVideo.h"

namespace fp::test {
namespace {

using NetworkTest = AdsTest;

TEST_F(NetworkTest, InterstitialLoadsAfterTheDelayShowsOnceAndCloses) {
  auto ad = UnitInterstitial::create("unit-i");
  std::vector<std::string> events;
  ad->onAdLoaded = [&] { events.push_back("loaded"); };
  ad->onAdOpening = [&] { events.push_back("opening"); };
  ad->onAdClosed = [&] { events.push_back("closed"); };
  ad->loadAd();
  // At 0.25 s the 0.5 s load is still pending; the next run brings the total to 0.55 s, leaving a
  // small margin past the end for frame steps.
  game.run(kLoad / 2);
  EXPECT_FALSE(ad->isLoaded());
  game.run(kLoad / 2 + 0.05f);
  ASSERT_TRUE(ad->isLoaded());
  ad->show();
  EXPECT_FALSE(ad->isLoaded());  // used up by the show
  EXPECT_TRUE(ads->advert().showing());
  EXPECT_NE(ads->advert().label().find("unit-i"), std::string::npos);
  // The tap itself runs two frames, so the closed event is expected by the next line without
  // further waiting.
  tapClose();
  EXPECT_EQ(events, (std::vector<std::string>{"loaded", "opening", "closed"}));
  ad->show();  // not loaded: nothing
  EXPECT_FALSE(ads->advert().showing());
}

TEST_F(NetworkTest, FailedLoadReportsTheMessageAndNothingIsShown) {
  ads->failLoads = true;
  auto ad = UnitInterstitial::create("unit-i");
  std::string failure;
  ad->onAdFailedToLoad = [&](const std::string& m) { failure = m; };
  ad->loadAd();
  // Runs past the full load time, since the failure is reported through the callback and not by
  // loadAd.
  game.run(kLoad + 0.05f);
  EXPECT_EQ(failure, ads->failMessage);
  EXPECT_FALSE(ad->isLoaded());
  ad->show();
  EXPECT_FALSE(ads->advert().showing());
}

// A load that completes after its object has gone must not call into it.
TEST_F(NetworkTest, LoadOfADroppedInterstitialIsIgnored) {
  bool called = false;
  {
    // The block ends while the load is pending, taking the interstitial with it; the flag lives
    // outside, so a late callback would still be seen.
    auto ad = UnitInterstitial::create("unit-i");
    ad->onAdLoaded = [&] { called = true; };
    ad->loadAd();
  }
  game.run(kLoad + 0.05f);
  EXPECT_FALSE(called);
}

// One way for a rewarded video to end. The rewards value is tested as zero or not zero, so the
// expected list holds at most one reward.
struct RewardedCase {
  const char* name;
  bool watchToTheEnd;
  int rewards;
};
// GoogleTest finds this overload by the argument's type and prints the case's name in its failure
// messages.
void PrintTo(const RewardedCase& c, std::ostream* os) { *os << c.name; }


class RewardedVideoTest : public AdsTest, public ::testing::WithParamInterface<RewardedCase> {};

TEST_P(RewardedVideoTest, RewardOnlyWhenWatchedToTheEndThenClosed) {
  auto video = UnitRewardedVideo::instance();
  std::vector<std::string> events;
  video->onAdRewarded = [&](const UnitRewardedVideo::Reward&) { events.push_back("rewarded"); };
  video->onAdClosed = [&] { events.push_back("closed"); };
  video->loadAd("unit-r");
  game.run(kLoad + 0.05f);
  ASSERT_TRUE(video->isLoaded());
  video->show();
  // Watching runs 2.1 s against a 2 s advert; the early case taps close at 1 s, halfway through.
  if (GetParam().watchToTheEnd) game.run(kAdvert + 0.1f);
  else {
    game.run(kAdvert / 2);
    tapClose();
  }
  // The reward must come before the close, so a watched video gives rewarded, closed and an early
  // exit gives closed alone.
  std::vector<std::string> expected;
  if (GetParam().rewards) expected.push_back("rewarded");
  expected.push_back("closed");
  EXPECT_EQ(events, expected);
  EXPECT_FALSE(video->isLoaded());  // must be loaded again for the next show
}

// The lambda turns the case name into the test's suffix, so names must be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Outcomes, RewardedVideoTest,
                         ::testing::Values(RewardedCase{"Watched", true, 1}, RewardedCase{"ClosedEarly", false, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// Keeps what the network reports in order of arrival: ready placements in one list, show results
// with their placement in the other.
struct Recorder : PlacementAdListener {
  std::vector<std::pair<std::string, ShowResult>> results;
  std::vector<std::string> ready;
  void onAdsReady(const std::string& p) override { ready.push_back(p); }
  void onAdsFinish(const std::string& p, ShowResult r) override { results.emplace_back(p, r); }
};

class PlacementTest : public AdsTest {
 protected:
  PlacementTest() : network(PlacementAdNetwork::instance()) { network.addListener(recorder); }
  // The network is held by reference and the recorder is a member, so it is taken off the listener
  // list here, before the members are destroyed.
  ~PlacementTest() override { network.removeListener(recorder); }
  void initialise() {
    network.initialize("game-1", true);
    // Two loads of 0.5 s follow each other, so 1.1 s covers both with a margin.
    game.run(2 * kLoad + 0.1f);  // the start-up, then the placements
  }
  PlacementAdNetwork& network;
  Recorder recorder;
};

TEST_F(PlacementTest, PlacementsAreReadyOnlyAfterInitialisation) {
  EXPECT_FALSE(network.isReady("video"));
  network.initialize("game-1", true);
  // At 0.55 s the start-up is done but the placements' own load is not, so the network is
  // initialised while "video" is still not ready.
  game.run(kLoad + 0.05f);
  EXPECT_TRUE(network.isInitialized());
  EXPECT_FALSE(network.isReady("video"));
  game.run(kLoad + 0.05f);
  EXPECT_TRUE(network.isReady("video"));
  EXPECT_TRUE(network.isReady("rewardedVideo"));
  EXPECT_FALSE(network.isReady("unknown"));
  // One ready call for each served placement, with no repeats.
  EXPECT_EQ(recorder.ready.size(), network.servedPlacements.size());
}

TEST_F(PlacementTest, ResultsFinishedSkippedFailedAndReloadAfterAShow) {
  initialise();
  network.show("rewardedVideo");
  EXPECT_FALSE(network.isReady("rewardedVideo"));
  game.run(kAdvert + 0.1f);
  network.show("video");
  // Closing 0.2 s into a 2 s advert makes the result Skipped.
  game.run(0.2f);
  tapClose();
  // Turned on after the first two shows, so those keep their real outcomes and the later ones
  // fail.
  ads->failShows = true;
  game.run(kLoad + 0.1f);  // rewardedVideo is loaded again
  network.show("rewardedVideo");
  network.show("nothere");
  using R = std::pair<std::string, ShowResult>;
  // Four shows give four results in call order; even a name the network does not serve gets its
  // answer.
  EXPECT_EQ(recorder.results, (std::vector<R>{{"rewardedVideo", ShowResult::Finished},
                                              {"video", ShowResult::Skipped},
                                              {"rewardedVideo", ShowResult::Failed},
                                              {"nothere", ShowResult::Failed}}));
}

TEST_F(PlacementTest, BannerShownMovedAndHidden) {
  network.showBanner("banner");  // before initialisation: remembered
  initialise();
  ASSERT_TRUE(network.bannerShown());
  ASSERT_EQ(ads->banners().size(), 1u);
  EXPECT_EQ(ads->banners()[0].position, AdPosition::Bottom);
  network.setBannerPosition(AdPosition::Top);
  // The size is still one: a new position moves the banner and does not add a second.
  ASSERT_EQ(ads->banners().size(), 1u);
  EXPECT_EQ(ads->banners()[0].position, AdPosition::Top);
  EXPECT_LT(ads->bannerRect(network.bannerStrip()).y, 1.0f);  // at the top edge
  network.hideBanner();
  EXPECT_TRUE(ads->banners().empty());
}

TEST_F(NetworkTest, BannerViewAppearsAtItsCornerAndGoesWithDestroy) {
  auto view = UnitBannerView::create("unit-b", AdSize::Banner(), AdPosition::BottomRight);
  bool loaded = false;
  view->onAdLoaded = [&] { loaded = true; };
  view->loadAd();
  EXPECT_TRUE(ads->banners().empty());
  game.run(kLoad + 0.05f);
  ASSERT_TRUE(loaded);
  ASSERT_EQ(ads->banners().size(), 1u);
  const ScreenRect r = ads->bannerRect(view->strip());
  // The right and bottom edges must meet the 1080 by 1920 design screen, within a pixel.
  EXPECT_NEAR(r.x + r.w, 1080.0f, 1.0f);
  EXPECT_NEAR(r.y + r.h, 1920.0f, 1.0f);
  // A standard banner is 320 points wide, converted here to design pixels.
  EXPECT_NEAR(r.w, 320 * kDesignPxPerPoint, 1.0f);
  EXPECT_NE(ads->banners()[0].label.find("unit-b"), std::string::npos);
  view->destroy();
  EXPECT_TRUE(ads->banners().empty());
  view->loadAd();  // a destroyed view stays gone
  game.run(kLoad + 0.05f);
  EXPECT_TRUE(ads->banners().empty());
}

}  // namespace
}  // namespace fp::test
