// The first-run question about personalised adverts: asked while no answer is stored, stored
// through the advert wrapper, passed to both networks, changed from the settings page.
#include <gtest/gtest.h>

#include "TestGame.h"
#include "core/PrefKeys.h"
#include "pages/AdConsentPage.h"
#include "pages/Settings.h"
#include "platform/ads/DesktopAds.h"
#include "platform/ads/PlacementAdNetwork.h"
#include "platform/ads/UnitAdNetwork.h"
#include "platform/ads/UnitInterstitial.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Text.h"
#include "promotion/AdmobAds.h"

namespace fp::test {
namespace {

// 0 stands for no stored answer; the tests below use 1 for accepted and 2 for declined.
int storedConsent() { return Prefs::current().getInt(prefkeys::UserConsent, 0); }
int storedCcpa() { return Prefs::current().getInt(prefkeys::CcpaConsent, 0); }

// The page starts out active and settles in its first frame whether to stay up, so a test must
// store its answer before it runs that frame.
AdConsentPage& consentPage(TestGame& game) {
  GameObject& o = game.create("AdConsentPage");
  auto& page = o.addComponent<AdConsentPage>();
  page.PopUp = &o.createChild("PopUp");
  return page;
}

TEST(AdConsent, AskedOnTheFirstRunAndTheAnswerReachesBothNetworks) {
  struct Case {
    bool accept;
    int stored;
  };
  for (const Case c : {Case{true, 1}, Case{false, 2}}) {
    // A new game for each case. The second pass has to start unanswered again, though the first
    // one stored 1.
    TestGame game;
    auto& wrapper = game.create("AdmobAds").addComponent<AdmobAds>();
    EXPECT_FALSE(UnitAdNetwork::personalisedAds()) << "unanswered: not personalised";
    EXPECT_TRUE(UnitAdNetwork::restrictedDataProcessing());
    auto& page = consentPage(game);
    game.frames(1);
    ASSERT_TRUE(page.gameObject().activeSelf());
    if (c.accept) page.AcceptClick();
    else page.DeclineClick();
    // No frame runs between the click and these checks: hiding the page, storing both keys and
    // telling both networks all happen inside the call.
    EXPECT_FALSE(page.gameObject().activeSelf());
    EXPECT_EQ(storedConsent(), c.stored);
    EXPECT_EQ(storedCcpa(), c.stored);
    // The cast relies on the enum having the same numbers as the stored values.
    EXPECT_EQ(wrapper.GetUserConsent(), static_cast<UserConsent>(c.stored));
    EXPECT_EQ(UnitAdNetwork::personalisedAds(), c.accept);
    EXPECT_EQ(UnitAdNetwork::restrictedDataProcessing(), !c.accept);
    EXPECT_EQ(PlacementAdNetwork::instance().gdprConsent(), c.accept);
    EXPECT_EQ(PlacementAdNetwork::instance().privacyConsent(), c.accept);

    // What the player sees says which kind the advert is.
    auto interstitial = UnitInterstitial::create("unit-c");
    // The load time is cut to 0.1 s so that the 0.3 s run below covers it and the advert is ready
    // to show.
    DesktopAds::get().loadSeconds = 0.1f;
    interstitial->loadAd();
    game.run(0.3f);
    interstitial->show();
    const std::string label = DesktopAds::get().advert().label();
    EXPECT_NE(label.find(c.accept ? " - personalised" : " - not personalised"), std::string::npos) << label;
  }
}

TEST(AdConsent, AStoredAnswerIsNotAskedAgainAndReachesTheNetworksAtStart) {
  TestGame game;
  // Stored before the wrapper exists, since the wrapper hands the answer to the networks as it is
  // added; the checks after it run no frame.
  Prefs::current().setInt(prefkeys::UserConsent, 1);
  Prefs::current().setInt(prefkeys::CcpaConsent, 1);
  game.create("AdmobAds").addComponent<AdmobAds>();
  EXPECT_TRUE(UnitAdNetwork::personalisedAds());
  EXPECT_TRUE(PlacementAdNetwork::instance().gdprConsent());
  auto& page = consentPage(game);
  game.frames(1);
  EXPECT_FALSE(page.gameObject().activeSelf());
}

TEST(AdConsent, AStoredValueOutsideTheAnswersIsAskedAgain) {
  TestGame game;
  // 7 is neither 1 nor 2, so it counts as unanswered: adverts stay unpersonalised and the page
  // stays up.
  Prefs::current().setInt(prefkeys::UserConsent, 7);
  game.create("AdmobAds").addComponent<AdmobAds>();
  EXPECT_FALSE(UnitAdNetwork::personalisedAds());
  auto& page = consentPage(game);
  game.frames(1);
  EXPECT_TRUE(page.gameObject().activeSelf());
}

TEST(AdConsent, TheSettingsSwitchChangesTheAnswer) {
  TestGame game;
  game.create("AdmobAds").addComponent<AdmobAds>();
  GameObject& o = game.create("Settings");
  // Kept inactive while its fields are filled, so that opening it finds the label and knob in
  // place.
  o.setActive(false);
  auto& settings = o.addComponent<Settings>();
  settings.adsTxt = &o.createChild("AdsLabel").addComponent<Text>();
  settings.adsDot = &o.createChild("AdsKnob");
  Prefs::current().setInt(prefkeys::UserConsent, 2);
  o.setActive(true);
  // Gives the knob time to finish its slide; -45 is the off end and 45 the on end.
  game.run(0.3f);
  EXPECT_EQ(settings.adsTxt->text, "PERSONAL ADS OFF");
  EXPECT_FLOAT_EQ(settings.adsDot->transform().localPosition().x, -45.0f);
  // One tap turns the stored 2 into 1, and the next turns it back into 2.
  settings.AdsBtn();
  game.run(0.3f);
  EXPECT_EQ(storedConsent(), 1);
  EXPECT_EQ(storedCcpa(), 1);
  EXPECT_TRUE(UnitAdNetwork::personalisedAds());
  EXPECT_EQ(settings.adsTxt->text, "PERSONAL ADS ON");
  EXPECT_FLOAT_EQ(settings.adsDot->transform().localPosition().x, 45.0f);
  // The stored answer and the network's flag are checked without a frame, as only the knob needs
  // time.
  settings.AdsBtn();
  EXPECT_EQ(storedConsent(), 2);
  EXPECT_FALSE(PlacementAdNetwork::instance().gdprConsent());
}

}  // namespace
}  // namespace fp::test
