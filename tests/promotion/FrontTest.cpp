/*
 * Checks the advert front and the network wrapper behind it, from loading through showing to
 * paying rewards. The fixture creates both, and the game clock drives loading, retries and
 * playback. A rewarded request stores a reward key in the prefs; a completed video reads that key,
 * pays the matching reward and clears it, and the tests count what was paid. Further tests cover
 * banners, consent, duplicate instances and use by scene files. The closing group adds the
 * scheduler, whose time gate and level conditions decide whether the front may open an
 * interstitial.
 */
#include <string>

#include "PromotionFixture.h"
#include "core/GameData.h"
#include "core/PrefKeys.h"
#include "platform/ads/UnitBannerView.h"
#include "platform/prefs/Prefs.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/ads/PlacementAdNetwork.h"
#include "platform/time/Time.h"
#include "promotion/AdManager.h"
#include "promotion/NewBannerHandler.h"
#include "promotion/PromotionComponents.h"

namespace fp::test {
namespace {

// The label of the advert on screen tells which network and which kind was shown, so these strings
// are how the tests identify the chosen network.
constexpr const char* kSecondInterstitial = "Interstitial - unit test-unit/interstitial";
constexpr const char* kSecondRewarded = "Rewarded video - unit test-unit/rewarded-video";
constexpr const char* kThirdInterstitial = "Video - placement video";
constexpr const char* kThirdRewarded = "Video - placement rewardedVideo";

// Which networks have an advert of the kind ready when the front is asked.
enum class Ready { Both, SecondOnly, ThirdOnly, None };

// One row of a priority table. The first flag prefers the second network, the other flag the
// third; the same struct serves interstitials and rewarded videos, which resolve two set flags
// differently.
struct PriorityCase {
  const char* name;
  bool admobFlag, clipaFlag;
  Ready ready;
  const char* shown;  // label of the advert on screen, null for none
};
void PrintTo(const PriorityCase& c, std::ostream* os) { *os << c.name; }


class PriorityTest : public PromotionTest {
 protected:
  // Brings the networks to `ready` for interstitials (rewarded: false) or rewarded videos.
  void prepare(Ready ready, bool rewarded) {
    // Has to be set before createFront, because the first loads begin there.
    if (ready == Ready::None) ads->failLoads = true;
    createFront();
    if (ready == Ready::SecondOnly) {
      // Long enough for the second network's load, too short for the third network to finish, so
      // just one of them is ready.
      game.run(kLoad + 0.05f);  // the third network is still loading its placements
      return;
    }
    game.run(kAllLoaded);
    if (ready == Ready::ThirdOnly) {
      // Use up the second network's advert: a closed interstitial reloads, a rewarded video not.
      if (rewarded) wrapper->showAdmobRewardedVideoAd();
      else wrapper->ShowAdmobInterstitialAd();
      // ASSERT macros need a function that returns void, which is why prepare hands nothing back.
      ASSERT_TRUE(advertUp());
      // No time passes after the close, so a reload of the interstitial cannot have finished when
      // the front is asked.
      tapClose();
    }
  }
};

class InterstitialPriorityTest : public PriorityTest, public ::testing::WithParamInterface<PriorityCase> {};

TEST_P(InterstitialPriorityTest, PreferredNetworkThenTheOther) {
  const PriorityCase& c = GetParam();
  // The flags are set after the networks are prepared, since the front reads them at the moment of
  // the show.
  prepare(c.ready, false);
  front->AdmobPriorityInter = c.admobFlag;
  front->ClipaPriorityInter = c.clipaFlag;
  front->ShowGenericVideoAd();
  if (c.shown) EXPECT_TRUE(showingLabel(c.shown)) << ads->advert().label();
  else EXPECT_FALSE(advertUp());
}

// Both flags together prefer the second network here. A single flag still falls back to the other
// network when its own has nothing ready, but with no flag nothing is shown even though both are
// ready.
INSTANTIATE_TEST_SUITE_P(
    Flags, InterstitialPriorityTest,
    ::testing::Values(PriorityCase{"BothFlagsPreferSecond", true, true, Ready::Both, kSecondInterstitial},
                      PriorityCase{"SecondFlagFallsBackToThird", true, false, Ready::ThirdOnly, kThirdInterstitial},
                      PriorityCase{"ThirdFlag", false, true, Ready::Both, kThirdInterstitial},
                      PriorityCase{"ThirdFlagFallsBackToSecond", false, true, Ready::SecondOnly, kSecondInterstitial},
                      PriorityCase{"NoFlagNoAdvert", false, false, Ready::Both, nullptr},
                      PriorityCase{"NothingReady", true, true, Ready::None, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

class RewardedPriorityTest : public PriorityTest, public ::testing::WithParamInterface<PriorityCase> {};

TEST_P(RewardedPriorityTest, PreferredNetworkThenTheOther) {
  const PriorityCase& c = GetParam();
  prepare(c.ready, true);
  front->AdmobPriorityRewarded = c.admobFlag;
  front->ClipaPriorityRewarded = c.clipaFlag;
  // Key 1 serves only as a value to find again in the prefs; the tests on rewards cover what each
  // key pays.
  front->ShowRewardedVideAdGeneric(1);
  EXPECT_EQ(Prefs::current().getInt(prefkeys::RewardKey), 1);  // stored even when nothing shows
  if (c.shown) EXPECT_TRUE(showingLabel(c.shown)) << ads->advert().label();
  else EXPECT_FALSE(advertUp());
}

// Both flags together prefer the third network here, the reverse of the interstitial table. The
// fallbacks work the same way in both directions.
INSTANTIATE_TEST_SUITE_P(
    Flags, RewardedPriorityTest,
    ::testing::Values(PriorityCase{"BothFlagsPreferThird", true, true, Ready::Both, kThirdRewarded},
                      PriorityCase{"ThirdFlagFallsBackToSecond", false, true, Ready::SecondOnly, kSecondRewarded},
                      PriorityCase{"SecondFlag", true, false, Ready::Both, kSecondRewarded},
                      PriorityCase{"SecondFlagFallsBackToThird", true, false, Ready::ThirdOnly, kThirdRewarded},
                      PriorityCase{"NoFlagNoAdvert", false, false, Ready::Both, nullptr},
                      PriorityCase{"NothingReady", true, true, Ready::None, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

// --- rewards ----------------------------------------------------------------------------------

TEST_F(PromotionTest, KeyTwoThenAFinishedVideoGrantsOnceAndALaterInterstitialNothing) {
  createFront();
  game.run(kAllLoaded);
  // Key 2 pays the failed-panel coins, key 1 the level-complete coins and key 0 a skip. With the
  // flags as created, the third network is asked first.
  front->ShowRewardedVideAdGeneric(2);
  ASSERT_TRUE(showingLabel(kThirdRewarded));
  watchToTheEnd();
  EXPECT_EQ(failedPanelCoins, 1);
  // Leaves only the third network's flag on, so that an interstitial of the same network that paid
  // the reward is watched next.
  front->ClipaPriorityInter = true;
  front->AdmobPriorityInter = false;
  front->ShowGenericVideoAd();
  ASSERT_TRUE(showingLabel(kThirdInterstitial));
  watchToTheEnd();
  // With both flags on the second network wins, so a finished interstitial of each network is
  // shown to pay nothing.
  front->AdmobPriorityInter = true;
  front->ShowGenericVideoAd();
  ASSERT_TRUE(showingLabel(kSecondInterstitial));
  watchToTheEnd();
  EXPECT_EQ(failedPanelCoins, 1);
  // The sum is zero only if neither of the other two rewards was paid.
  EXPECT_EQ(skips + levelCompleteCoins, 0);
  EXPECT_FALSE(Prefs::current().hasKey(prefkeys::RewardKey));  // cleared once granted
}

// Once a completion was reported twice for one video (the network's event and a late listener
// result) and the stored key, kept after use, paid the reward again.
TEST_F(PromotionTest, ARepeatedCompletionOfOneVideoGrantsOnce) {
  createFront();
  game.run(kAllLoaded);
  front->ShowRewardedVideAdGeneric(2);
  watchToTheEnd();
  // Plays the part of the second report. The first one cleared the key, so this call finds nothing
  // to pay; the check on skips makes sure that the missing key is not read as key 0.
  front->rewardOfRewardedVideo();
  EXPECT_EQ(failedPanelCoins, 1);
  EXPECT_EQ(skips, 0);
}

TEST_F(PromotionTest, TwoRequestsBeforeTheCompletionGrantTheLastKey) {
  createFront();
  game.run(kAllLoaded);
  front->ShowRewardedVideAdGeneric(1);
  ASSERT_TRUE(advertUp());
  // Asked while the first video is still on screen. The stored key changes from 1 to 0, and the
  // one completion that follows pays key 0, a skip, and no coins.
  front->ShowRewardedVideAdGeneric(0);
  watchToTheEnd();
  EXPECT_EQ(skips, 1);
  EXPECT_EQ(levelCompleteCoins, 0);
}

// One row: which network plays the video and whether it is watched to the end.
struct CompletionCase {
  const char* name;
  bool secondNetwork;
  bool watched;
};
void PrintTo(const CompletionCase& c, std::ostream* os) { *os << c.name; }


class CompletionTest : public PromotionTest, public ::testing::WithParamInterface<CompletionCase> {};

TEST_P(CompletionTest, OnlyAVideoWatchedToTheEndGrants) {
  const CompletionCase& c = GetParam();
  createFront();
  game.run(kAllLoaded);
  // Exactly one flag is on, so the choice of network follows from the row and not from the order
  // of preference.
  front->ClipaPriorityRewarded = !c.secondNetwork;
  front->AdmobPriorityRewarded = c.secondNetwork;
  front->ShowRewardedVideAdGeneric(1);
  ASSERT_TRUE(showingLabel(c.secondNetwork ? kSecondRewarded : kThirdRewarded));
  if (c.watched) watchToTheEnd();
  else {
    // Halfway through, the video can be closed but has not been earned.
    game.run(kAdvert / 2);
    tapClose();
  }
  EXPECT_EQ(levelCompleteCoins, c.watched ? 1 : 0);
  EXPECT_FALSE(advertUp());
}

// Both networks go through both endings, because each reports a completion in its own way to the
// shared reward step.
INSTANTIATE_TEST_SUITE_P(Networks, CompletionTest,
                         ::testing::Values(CompletionCase{"SecondWatched", true, true},
                                           CompletionCase{"SecondClosedEarly", true, false},
                                           CompletionCase{"ThirdWatched", false, true},
                                           CompletionCase{"ThirdClosedEarly", false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PromotionTest, UnknownKeyGrantsNothing) {
  createFront();
  // 7 is outside the known keys 0, 1 and 2, so none of the three counters may move.
  Prefs::current().setInt(prefkeys::RewardKey, 7);
  front->rewardOfRewardedVideo();
  EXPECT_EQ(skips + levelCompleteCoins + failedPanelCoins, 0);
  // Absent (never asked for, or already granted) is no reward, not the skip of key 0.
  Prefs::current().deleteKey(prefkeys::RewardKey);
  front->rewardOfRewardedVideo();
  EXPECT_EQ(skips, 0);
}

// The default handlers reach the level controller and the level-complete screen; without them
// (a video finishing after the game scene has gone) the reward is logged, not a crash.
TEST_F(PromotionTest, DefaultHandlersWithoutTheirInstancesLogAndGrantNothing) {
  // The two objects are built by hand here instead of through createFront, so the front keeps its
  // default handlers and the fixture's counters are not involved.
  game.create("AdmobAds").addComponent<AdmobAds>();
  auto& plain = game.create("admanager").addComponent<admanager>();
  game.frames(1);
  for (int key : {0, 1, 2}) {
    // The key is stored again on each pass, so every handler starts from a pending reward of its
    // own.
    Prefs::current().setInt(prefkeys::RewardKey, key);
    plain.rewardOfRewardedVideo();
    // Each key has a log line of its own; for key 0 the searched text is "reward key 0: no ".
    EXPECT_TRUE(game.log.contains(fmt::format("reward key {}: no ", key))) << key;
  }
}

TEST_F(PromotionTest, FailedThirdNetworkShowIsLoggedAndGrantsNothing) {
  createFront();
  game.run(kAllLoaded);
  // Switched on after loading, so an advert is ready and it is the show itself that fails. The
  // stored key 1 must then pay nothing.
  ads->failShows = true;
  front->ShowRewardedVideAdGeneric(1);
  EXPECT_TRUE(game.log.contains("The ad did not finish due to an error."));
  EXPECT_EQ(levelCompleteCoins, 0);
}

// --- loading and reloading ----------------------------------------------------------------------

TEST_F(PromotionTest, ClosedInterstitialIsRequestedAgain) {
  createFront();
  game.run(kLoad + 0.05f);
  ASSERT_TRUE(wrapper->isAdmobInterstitialLoaded());
  wrapper->ShowAdmobInterstitialAd();
  tapClose();
  EXPECT_EQ(game.log.count("Ad Closed"), 1);
  // Straight after the close the old advert is used up and the new one is still loading; one load
  // time later an interstitial is ready again.
  EXPECT_FALSE(wrapper->isAdmobInterstitialLoaded());
  game.run(kLoad + 0.05f);
  EXPECT_TRUE(wrapper->isAdmobInterstitialLoaded());
}

// A failed load used to be final: one "no fill" at start-up left that network without
// interstitials (and rewarded videos) for the rest of the run. It is tried again after 30 s,
// then 60, 120, 240 and at most every 300 s.
TEST_F(PromotionTest, FailedLoadsAreRetriedWithAGrowingDelay) {
  // Set before the front is created so that the very first load fails and starts the chain of
  // retries.
  ads->failLoads = true;
  createFront();
  // Counts log lines that contain the text. The comparison yields 0 or 1, which is added to the
  // count.
  auto linesWith = [&](std::string_view part) {
    int n = 0;
    for (const auto& line : game.log.lines()) n += line.text.find(part) != std::string::npos;
    return n;
  };
  auto failures = [&] { return linesWith("couldnt load ad"); };
  auto videoFailures = [&] { return linesWith("Rewarded video failed to load"); };
  float now = 1.0f / 60.0f;  // the front's first frame
  // Takes absolute times and runs the difference from the tracked time, in 0.05 s steps. The
  // expectations below can therefore use times since start, but calls have to go forwards.
  auto runTo = [&](float t) {
    game.engine().runFor(t - now, 0.05f);
    now = t;
  };
  // A load takes about half a second, so the first failure falls at 0.5 s and the first retry 30 s
  // later, at 30.5 s.
  runTo(1.0f);
  EXPECT_EQ(failures(), 1);
  EXPECT_TRUE(game.log.contains(ads->failMessage));
  EXPECT_EQ(videoFailures(), 1);
  runTo(30.4f);
  EXPECT_EQ(failures(), 1);
  // The retry at 30.5 s fails at 31.0 s, and the next wait of 60 s runs from that failure.
  runTo(31.2f);  // tried again at 30.5 s
  EXPECT_EQ(failures(), 2);
  EXPECT_EQ(videoFailures(), 2);
  runTo(91.3f);  // next after 60 s: at 91.0
  EXPECT_EQ(failures(), 2);
  runTo(91.7f);
  EXPECT_EQ(failures(), 3);
  // The failures so far fall at 0.5, 31, 91.5, 212, 452.5 and 753 s, which makes six.
  runTo(760.0f);  // 120 and 240 s later: failures at 212 and 452.5, then 300 s: 753
  EXPECT_EQ(failures(), 6);
  // The seventh try starts 300 s after the failure at 753 s and fails half a second later, at
  // 1053.5 s. The two checks at 1053 and 1054 s enclose that moment.
  runTo(1053.0f);  // capped: 300 s, not 480
  EXPECT_EQ(failures(), 6);
  runTo(1054.0f);
  EXPECT_EQ(failures(), 7);
  ads->failLoads = false;
  // The next try is due at 1353.5 s and has loaded by 1354 s, one second before this point. A
  // success is enough to make both kinds available again.
  runTo(1054.0f + 300.0f + 1.0f);
  EXPECT_TRUE(wrapper->isAdmobInterstitialLoaded());
  EXPECT_TRUE(wrapper->isAdmobRewardedLoaded());
}

TEST_F(PromotionTest, MissingRewardedVideoIsLoadedWhenAskedFor) {
  createFront();
  game.run(kAllLoaded);
  // Uses up the loaded video, so that the wrapper has none and must fetch one on request.
  wrapper->showAdmobRewardedVideoAd();
  tapClose();  // closed: not reloaded
  game.run(kAllLoaded);
  EXPECT_FALSE(wrapper->isAdmobRewardedLoaded());
  // Asking without a loaded video shows nothing now but starts a load; the player gets a video on
  // a later request, not from this call.
  wrapper->showAdmobRewardedVideoAd();
  EXPECT_TRUE(game.log.contains("Rewarded Video ad not loaded"));
  EXPECT_FALSE(advertUp());
  game.run(kLoad + 0.05f);
  EXPECT_TRUE(wrapper->isAdmobRewardedLoaded());
}

TEST_F(PromotionTest, ThirdNetworkNotReadyIsLogged) {
  createFront();  // placements still loading
  // Called directly on the wrapper, so no fallback to the other network can hide the missing
  // advert.
  wrapper->ShowClipaInterstitialAd();
  wrapper->ShowClipaRewardedVideoAd();
  EXPECT_TRUE(game.log.contains("Interstitial ad not ready at the moment! Please try again later!"));
  EXPECT_TRUE(game.log.contains("Rewarded video is not ready at the moment! Please try again later!"));
  EXPECT_FALSE(advertUp());
}

// --- single instance --------------------------------------------------------------------------

TEST_F(PromotionTest, SecondFrontDestroysItselfAndTheFirstSurvivesSceneLoads) {
  createFront();
  GameObject& secondFront = game.create("admanager2");
  auto& otherFront = secondFront.addComponent<admanager>();
  GameObject& secondWrapper = game.create("AdmobAds2");
  secondWrapper.addComponent<AdmobAds>();
  // The first objects keep their place as the instances as soon as the second ones are added,
  // before a frame has run.
  EXPECT_EQ(admanager::instance, front);
  EXPECT_NE(admanager::instance, &otherFront);
  EXPECT_EQ(AdmobAds::instance, wrapper);
  // The duplicates are gone after this frame, so the search by name must come after it.
  game.frames(1);
  EXPECT_FALSE(game.engine().find("admanager2", true));
  EXPECT_FALSE(game.engine().find("AdmobAds2", true));
  // Replaces the current scene. The front and the wrapper have to outlive it, with the instance
  // pointers still naming the same objects.
  game.engine().installScene(std::make_unique<Scene>("Menu", 1));
  game.frames(1);
  EXPECT_EQ(admanager::instance, front);
  EXPECT_EQ(AdmobAds::instance, wrapper);
  EXPECT_TRUE(AdmobAds::initialized);
  ASSERT_TRUE(game.engine().find("admanager"));
  // Still working after the load.
  game.run(kAllLoaded);
  // A pointer that is merely unchanged would not prove much, so a whole round follows: load, show,
  // complete, and pay key 0 as a skip.
  front->ShowRewardedVideAdGeneric(0);
  watchToTheEnd();
  EXPECT_EQ(skips, 1);
}

// --- banners ------------------------------------------------------------------------------------

int stripsWith(const DesktopAds& ads, const std::string& part) {
  int n = 0;
  for (const auto& b : ads.banners()) n += b.label.find(part) != std::string::npos;
  return n;
}

TEST_F(PromotionTest, BannerPageOpenedTwiceReplacesTheView) {
  createFront();
  auto page = [&](const char* name) -> GameObject& {
    GameObject& o = game.create(name);
    // Inactive while the handler is added and its fields are set, so that the page opens later, on
    // setActive(true), with the finished settings.
    o.setActive(false);
    auto& h = o.addComponent<NewBannerHandler>();
    h.bannerBottomLeft = true;
    h.BannerBox = true;
    h.bannerBoxPos = BannerBoxPos::Top;
    return o;
  };
  GameObject& first = page("PageA");
  GameObject& second = page("PageB");
  first.setActive(true);
  game.run(kLoad + 0.05f);
  // PageA stays active while PageB opens, so both pages ask for the same banners and the second
  // request has to replace the first view.
  second.setActive(true);
  game.run(kLoad + 0.05f);
  EXPECT_EQ(stripsWith(*ads, "banner-bottom-left"), 1);
  EXPECT_EQ(stripsWith(*ads, "banner-box"), 1);
  EXPECT_EQ(wrapper->boxBannerView()->position(), AdPosition::Top);
  // Closing PageB removes the shared views even though PageA is still active.
  second.setActive(false);
  EXPECT_EQ(stripsWith(*ads, "banner-bottom-left"), 0);
  EXPECT_EQ(stripsWith(*ads, "banner-box"), 0);
  EXPECT_FALSE(wrapper->bannerView(AdPosition::BottomLeft));
}

TEST_F(PromotionTest, EachCornerBannerAtItsCorner) {
  createFront();
  front->showbannerbottomLeft();
  front->showbannerbottomRight();
  front->showbannerTopLeft();
  front->showbannerTopRight();
  game.run(kLoad + 0.05f);
  // An ASSERT, because the loop below reads the strip of each corner and needs all four views.
  ASSERT_EQ(ads->banners().size(), 4u);
  for (AdPosition corner : {AdPosition::BottomLeft, AdPosition::BottomRight, AdPosition::TopLeft, AdPosition::TopRight}) {
    const auto& view = wrapper->bannerView(corner);
    ASSERT_TRUE(view && view->visible());
    // In this rectangle y grows downwards: a top banner has y near 0 and a bottom banner has y
    // plus height near 1920. The check uses the edge that touches the screen border, so the
    // banner's own size does not matter.
    const ScreenRect r = ads->bannerRect(view->strip());
    const bool left = corner == AdPosition::BottomLeft || corner == AdPosition::TopLeft;
    const bool top = corner == AdPosition::TopLeft || corner == AdPosition::TopRight;
    EXPECT_NEAR(left ? r.x : r.x + r.w, left ? 0.0f : 1080.0f, 1.0f);
    EXPECT_NEAR(top ? r.y : r.y + r.h, top ? 0.0f : 1920.0f, 1.0f);
  }
  front->hideTopRightBanner();
  // Hiding one corner must leave the other three on screen.
  EXPECT_EQ(ads->banners().size(), 3u);
}

TEST_F(PromotionTest, BoxBannerCenterRightKeepsTheEarlierPosition) {
  createFront();
  front->showBoxBanner(static_cast<int>(BannerBoxPos::bottomRight));
  // CenterRight brings no position of its own, so the view stays at the bottom right set by the
  // call before. The second call also must not add a second strip.
  front->showBoxBanner(static_cast<int>(BannerBoxPos::CenterRight));
  game.run(kLoad + 0.05f);
  EXPECT_EQ(wrapper->boxBannerView()->position(), AdPosition::BottomRight);
  EXPECT_EQ(stripsWith(*ads, "banner-box"), 1);
  // 42 matches no box position. The call is logged and the existing view stays where it was.
  front->showBoxBanner(42);
  EXPECT_TRUE(game.log.contains("no box position"));
  EXPECT_EQ(wrapper->boxBannerView()->position(), AdPosition::BottomRight);
}

TEST_F(PromotionTest, ThirdNetworkBannerWaitsForInitialisation) {
  createFront();
  // Asked for before the network has started, so the wrapper has to remember the request and try
  // again.
  front->ShowClipaBannerAd();
  game.run(0.3f);
  EXPECT_EQ(stripsWith(*ads, "placement banner"), 0);
  // The extra half second leaves room for one more round of the repeated check after the network
  // is up.
  game.run(kAllLoaded + 0.5f);
  EXPECT_EQ(stripsWith(*ads, "placement banner"), 1);
  // Once the banner is on screen the repeated check must have ended.
  EXPECT_FALSE(wrapper->isInvoking("ShowClipaBanner"));
}

// A third network that never starts was polled every 0.5 s for the whole run.
TEST_F(PromotionTest, ThirdNetworkBannerStopsWaitingAfterAMinute) {
  // Set before createFront, or the network would start normally and the banner would appear.
  ads->failLoads = true;  // the network's start fails
  createFront();
  front->ShowClipaBannerAd();
  // At 59 s the wait is still running; the next 1.6 s bring it to 60.6 s, past the minute and one
  // more half-second check.
  game.engine().runFor(59.0f, 0.05f);
  EXPECT_TRUE(wrapper->isInvoking("ShowClipaBanner"));
  game.engine().runFor(1.6f, 0.05f);
  EXPECT_FALSE(wrapper->isInvoking("ShowClipaBanner"));
  EXPECT_TRUE(game.log.contains("no banner"));
  EXPECT_EQ(stripsWith(*ads, "placement banner"), 0);
}

// --- consent ----------------------------------------------------------------------------------

TEST_F(PromotionTest, ConsentIsStoredAndReadBack) {
  createFront();
  // With nothing stored the answer is Unset, which is different from a refusal; the WasSet calls
  // tell the two apart.
  EXPECT_EQ(wrapper->GetUserConsent(), UserConsent::Unset);
  EXPECT_FALSE(wrapper->UserConsentWasSet());
  EXPECT_FALSE(wrapper->CCPAConsentWasSet());
  wrapper->SetUserConsent(false);
  wrapper->SetCCPAConsent(true);
  // A refusal is stored as 2 and an agreement as 1, so neither can be mistaken for a missing value
  // that reads as 0.
  EXPECT_EQ(Prefs::current().getInt(prefkeys::UserConsent), 2);
  EXPECT_EQ(Prefs::current().getInt(prefkeys::CcpaConsent), 1);
  EXPECT_EQ(wrapper->GetUserConsent(), UserConsent::Deny);
  EXPECT_TRUE(wrapper->CCPAConsentWasSet());
  // A number outside the known values reads as Unset and is logged, so that it counts neither as
  // agreement nor as refusal.
  Prefs::current().setInt(prefkeys::UserConsent, 9);  // a damaged store
  EXPECT_EQ(wrapper->GetUserConsent(), UserConsent::Unset);
  EXPECT_TRUE(game.log.contains("UserConsent"));
}

// --- scene files ------------------------------------------------------------------------------

TEST_F(PromotionTest, SceneFilesNameTheFrontAndItsOperations) {
  // Scene files refer to types, fields and methods by these strings, so renaming one without its
  // registered name would break the scenes that use it.
  ComponentRegistry registry;
  registerPromotionComponents(registry);
  for (const char* type : {"AdManager", "admanager", "AdmobAds", "NewBannerHandler"}) EXPECT_TRUE(registry.find(type)) << type;
  EXPECT_TRUE(registry.find("admanager")->findField("ClipaPriorityRewarded"));
  EXPECT_TRUE(registry.find("AdmobAds")->findField("interstitialId"));
  EXPECT_TRUE(registry.find("AdManager")->findField("AdInPages"));
  createFront();
  game.run(kAllLoaded);
  // Invoked by name with an argument, the method must do the same as a direct call: store key 2
  // and open the advert.
  EXPECT_TRUE(registry.invoke(*front, "ShowRewardedVideAdGeneric", MethodArg{2}));
  EXPECT_EQ(Prefs::current().getInt(prefkeys::RewardKey), 2);
  EXPECT_TRUE(advertUp());
}

}  // namespace
}  // namespace fp::test

namespace fp::test {
namespace {

// --- the scheduler's gate over the front's interstitials ----------------------------------------

class GatedFrontTest : public PromotionTest {
 protected:
  // Adverts are loaded and the level condition is met when a test begins. What can still hold back
  // an interstitial is the first win, which each test marks for itself, and the time gate.
  GatedFrontTest() {
    scheduler = &game.create("AdManager").addComponent<AdManager>();
    scheduler->IsMenuLoaded = true;
    scheduler->AdDelay = 90;
    scheduler->AdFromLevel = 1;  // from the start, whatever the player has completed
    createFront();
    game.run(kAllLoaded);
  }
  // Counts interstitials that really opened, taken from the log, because the scheduler's own show
  // step logs a show without opening one.
  int interstitials() const { return game.log.count("Interstitial ad opened"); }
  AdManager* scheduler = nullptr;
};

// The front showed an interstitial on every call: over the first win, on Next and on the next
// loss, three in about twenty seconds for a new player.
TEST_F(GatedFrontTest, NoInterstitialBeforeTheFirstWinHasBeenSeen) {
  // An advert is loaded, so only the missing first win can be what holds it back.
  front->ShowGenericVideoAd();
  EXPECT_FALSE(advertUp());
  EXPECT_TRUE(game.log.contains("interstitial held: the player has not seen a win yet"));
  scheduler->MarkFirstWinSeen();
  // Stored in the prefs as the text "true", so the mark has to be read as a string and not as a
  // number.
  EXPECT_EQ(Prefs::current().getString(prefkeys::FirstWinSeen), "true");
  front->ShowGenericVideoAd();
  EXPECT_TRUE(showingLabel(kSecondInterstitial));
}

TEST_F(GatedFrontTest, EveryInterstitialHonoursAdDelayAndMovesTheGate) {
  scheduler->MarkFirstWinSeen();
  front->ShowGenericVideoAd();
  ASSERT_EQ(interstitials(), 1);
  // An interstitial opened by the front must move the scheduler's gate to the present moment,
  // since both share the one time.
  EXPECT_NEAR(scheduler->LastAdShownTime, Time::time(), 1e-3f);
  tapClose();
  // With another interstitial loaded, the refusal that follows can only come from the gate.
  game.run(kLoad + 0.1f);  // the next one has loaded
  front->ShowGenericVideoAd();
  EXPECT_EQ(interstitials(), 1);
  // The scheduler's own show step finds the gate shut too.
  scheduler->ShowAd();
  EXPECT_TRUE(game.log.contains("------- Wait for addelay or Ads Not Activated"));
  // The load wait plus 0.1 s has already passed since the show, so this brings the clock to 89.1
  // s, still inside the 90 s. One more second makes 90.1 s and the second interstitial opens.
  game.engine().runFor(89.0f - kLoad, 0.05f);
  front->ShowGenericVideoAd();
  EXPECT_EQ(interstitials(), 1);
  game.engine().runFor(1.0f, 0.05f);
  front->ShowGenericVideoAd();
  EXPECT_EQ(interstitials(), 2);
}

// The scheduler's show step (a page's delayed "ShowAd") opens nothing: it must not hold back the
// first advert that really opens.
TEST_F(GatedFrontTest, TheSchedulersShowStepHoldsNoAdvertBack) {
  scheduler->MarkFirstWinSeen();
  game.run(1.0f);
  scheduler->ShowAd();
  EXPECT_TRUE(game.log.contains("----------- ShowAd: interstitial of the first advert network"));
  // Only 10 s after the scheduler's step, far less than the 90 s delay, yet the front may open its
  // advert because nothing was on screen before.
  game.run(10.0f);
  front->ShowGenericVideoAd();
  EXPECT_EQ(interstitials(), 1);
  // This time belongs to adverts that really opened, so it holds the moment of the front's show
  // and not that of the earlier step.
  EXPECT_EQ(scheduler->lastInterstitialOpened(), std::optional<float>(Time::time()));
}

// No interstitial before the player has completed the level before AdFromLevel (a later level
// won counts too: a skipped level has no stars).
TEST_F(GatedFrontTest, NoInterstitialBeforeTheLevelBeforeAdFromLevelIsCompleted) {
  scheduler->MarkFirstWinSeen();
  // With 4 here, level 3 or a later one must have stars. Levels 1 and 2 are not enough, while
  // level 5 satisfies the condition although 3 and 4 have none.
  scheduler->AdFromLevel = 4;
  GameData::SetLevelStars(1, 3);
  GameData::SetLevelStars(2, 3);
  front->ShowGenericVideoAd();
  EXPECT_EQ(interstitials(), 0);
  EXPECT_TRUE(game.log.contains("interstitial held: level 3 not completed yet (adfromlvl 4)"));
  GameData::SetLevelStars(5, 3);
  front->ShowGenericVideoAd();
  EXPECT_EQ(interstitials(), 1);
}

TEST_F(PromotionTest, NothingReadyLeavesTheGateOpen) {
  // Failing loads leave both networks empty, so the scheduler allows the show but no advert can
  // open.
  ads->failLoads = true;
  auto& scheduler = game.create("AdManager").addComponent<AdManager>();
  scheduler.IsMenuLoaded = true;
  createFront();
  game.run(kAllLoaded);
  scheduler.MarkFirstWinSeen();
  const float before = scheduler.LastAdShownTime;
  front->ShowGenericVideoAd();
  EXPECT_FALSE(advertUp());
  // The gate moves when an advert opens, not when one is asked for; otherwise a failed attempt
  // would cost the player's next real advert a full AdDelay.
  EXPECT_EQ(scheduler.LastAdShownTime, before);
}

}  // namespace
}  // namespace fp::test
