// The back key: the exit question and where a press goes first (web views, adverts, the page on
// top with a back button).
#include <gtest/gtest.h>

#include "TestGame.h"
#include "pages/BackKeyHandler.h"
#include "pages/ExitPopUp.h"
#include "platform/ads/DesktopAds.h"
#include "platform/android/AndroidBridge.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/os/Application.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Page.h"
#include "promotion/WebViewController.h"

namespace fp::test {
namespace {

// Builds the handler and the exit question by hand and fills the fields that ExitPopUp works with.
// GoogleTest makes a new fixture for each test, so scene objects never carry over; the static
// state does, which is why the constructor and destructor reset it.
class BackKeyTest : public ::testing::Test {
 protected:
  BackKeyTest() {
    Application::resetQuit();
    // The bridge's call list is static. Emptied here, it holds only this test's calls when the web
    // view test looks at the last one.
    AndroidBridge::clearHistory();
    installInput(game.engine());
    handler = &game.create("BackKeyHandler").addComponent<BackKeyHandler>();
    GameObject& root = game.create("ExitPopUp");
    // The tests put their other pages at 100, 880 and 950, so on both sides of this canvas.
    root.addComponent<Canvas>().sortingOrder = 800;
    exit = &root.addComponent<ExitPopUp>();
    exit->ExitInNoNet = &root.createChild("ExitInNoNet");
    exit->ExitInNoNet->addComponent<Page>().popup = true;
    exit->PopUp = &exit->ExitInNoNet->createChild("PopUp");
    exit->YesBtn = &exit->PopUp->createChild("YesBtn");
    exit->NoBtn = &exit->PopUp->createChild("NoBtn");
    exit->ExitInNoNet->setActive(false);  // as its creation does when the scene sets the field
    game.frames(1);
  }
  // YesClick leaves a quit request behind, and that flag would outlive the test.
  ~BackKeyTest() override { Application::resetQuit(); }

  // Runs just the one frame that handles the press, so a check straight after it sees an animation
  // at its very start.
  void back() {
    Input::injectBack();
    game.frames(1);
  }
  bool exitShown() const { return exit->ExitInNoNet->activeSelf(); }
  float yesScale() const { return exit->YesBtn->transform().localScale().x; }
  float noScale() const { return exit->NoBtn->transform().localScale().x; }
  float panelY() const { return exit->PopUp->transform().localPosition().y; }

  // A pop-up page on its own canvas with a close button the back key presses.
  Page& popUpPage(const std::string& name, int order, int& closes) {
    GameObject& o = game.create(name);
    o.addComponent<Canvas>().sortingOrder = order;
    Page& page = o.addComponent<Page>();
    page.popup = true;
    auto& close = o.createChild("Close").addComponent<Button>();
    // The lambda outlives this function. Both captures are of references, so they bind to the
    // GameObject and to the caller's counter, which must still exist at the last press.
    close.onClick.add([&o, &closes] {
      ++closes;
      // Hiding the page takes it out of the choice of the top page, which lets the next press
      // reach the one below.
      o.setActive(false);
    });
    page.backButton = &close;
    return page;
  }

  // The pointers below point into this scene and own nothing.
  TestGame game;
  BackKeyHandler* handler = nullptr;
  ExitPopUp* exit = nullptr;
};

TEST_F(BackKeyTest, BackOpensTheExitQuestionAndYesGrowsBeforeNo) {
  EXPECT_FALSE(exitShown());
  back();
  EXPECT_TRUE(exitShown());
  EXPECT_TRUE(exit->isNativeExtiOpened);
  EXPECT_GT(panelY(), 500.0f) << "the panel starts high and drops in";
  game.run(0.45f);  // 0.05 s after Yes starts, 0.05 s before No does
  EXPECT_GT(yesScale(), 0.0f);
  EXPECT_FLOAT_EQ(noScale(), 0.0f);
  // Yes starts growing 0.4 s after opening and No at 0.5 s, so by about 1.45 s both are at full
  // size and the panel has landed.
  game.run(1.0f);
  EXPECT_NEAR(yesScale(), 1.0f, 1e-4);
  EXPECT_NEAR(noScale(), 1.0f, 1e-4);
  EXPECT_NEAR(panelY(), 0.0f, 1e-3);
  exit->NoClick();
  EXPECT_FALSE(exitShown());
  EXPECT_FALSE(exit->isNativeExtiOpened);
  back();
  EXPECT_TRUE(exitShown()) << "no closed it; back opens it again";
  exit->YesClick();
  EXPECT_TRUE(Application::quitRequested());
}

TEST_F(BackKeyTest, QuickDoubleBackClosesMidSlideAndAThirdStartsAgain) {
  back();
  // 0.2 s is before either button starts growing, so the second press arrives while only the panel
  // is moving.
  game.run(0.2f);
  back();
  EXPECT_FALSE(exitShown());
  EXPECT_FALSE(exit->isNativeExtiOpened);
  back();
  EXPECT_TRUE(exitShown());
  EXPECT_GT(panelY(), 500.0f) << "from the top again, not from where the first slide stopped";
  EXPECT_FLOAT_EQ(yesScale(), 0.0f);
  EXPECT_FLOAT_EQ(noScale(), 0.0f);
  // Long enough for the second slide and both growths to end. A tween left over from the first
  // opening would show up here as a wrong final value.
  game.run(1.5f);
  EXPECT_NEAR(panelY(), 0.0f, 1e-3);
  EXPECT_NEAR(yesScale(), 1.0f, 1e-4);
  EXPECT_NEAR(noScale(), 1.0f, 1e-4);
}

TEST_F(BackKeyTest, ThePageOnTopClosesFirstOneAPress) {
  int lowCloses = 0, highCloses = 0;
  popUpPage("Settings", 100, lowCloses);
  popUpPage("CoinsAdded", 950, highCloses);
  // Order 950 beats 100, so the first press goes to CoinsAdded although Settings is open as well.
  back();
  EXPECT_EQ(highCloses, 1);
  EXPECT_EQ(lowCloses, 0);
  EXPECT_FALSE(exitShown());
  back();
  EXPECT_EQ(lowCloses, 1);
  EXPECT_FALSE(exitShown());
  back();
  EXPECT_TRUE(exitShown()) << "nothing left on top: the exit question";
}

TEST_F(BackKeyTest, APageOnTopWithoutABackButtonKeepsThePressFromThoseBelow) {
  int closes = 0;
  popUpPage("Settings", 100, closes);
  GameObject& gift = game.create("WelcomeGift");
  gift.addComponent<Canvas>().sortingOrder = 880;
  // Neither a back button nor a back call is given, so the page has nothing to run for a press,
  // yet at 880 it still ranks above Settings at 100.
  gift.addComponent<Page>().popup = true;
  EXPECT_EQ(BackKeyHandler::topPage(), gift.getComponent<Page>());
  // Called directly rather than through back() to see the result: false, as nothing was closed,
  // and the press is not handed down to Settings.
  EXPECT_FALSE(handler->HandleBack());
  EXPECT_EQ(closes, 0);
}

// A panel whose close button is not up yet (hidden, so its press would do nothing) closes
// through its back calls; a back button, when it names one, comes first.
TEST_F(BackKeyTest, APageWithBackCallsRunsThemWhenItNamesNoBackButton) {
  int closes = 0;
  Page& lower = popUpPage("LevelComplete", 100, closes);
  // The panel is a child of the lower page and has no canvas of its own, so sorting order alone
  // can't separate the two; the inner page has to win.
  GameObject& panel = lower.gameObject().createChild("ChestPanel");
  Page& chest = panel.addComponent<Page>();
  chest.popup = true;
  int backCalls = 0;
  chest.onBack.add([&] {
    ++backCalls;
    panel.setActive(false);
  });
  EXPECT_EQ(BackKeyHandler::topPage(), &chest);
  back();
  EXPECT_EQ(backCalls, 1);
  EXPECT_FALSE(panel.activeSelf());
  EXPECT_EQ(closes, 0) << "one press, one page";
  EXPECT_FALSE(exitShown());

  panel.setActive(true);
  int buttonPresses = 0;
  auto& close = panel.createChild("Close").addComponent<Button>();
  close.onClick.add([&] { ++buttonPresses; });
  chest.backButton = &close;
  // The page now has both ways to close. The button is pressed and backCalls stays at 1, so the
  // button replaces the back calls instead of running beside them.
  back();
  EXPECT_EQ(buttonPresses, 1);
  EXPECT_EQ(backCalls, 1);
}

TEST_F(BackKeyTest, AShownWebViewIsClosedThroughItsBackAction) {
  auto& web = game.create("WebViewController").addComponent<WebViewController>();
  game.frames(1);
  web.ShowMoreGames();
  back();
  EXPECT_FALSE(web.showWebView);
  EXPECT_FALSE(exitShown()) << "the press was the web view's";
  // Calling back() on an empty list is undefined, so the test stops here if no call was recorded.
  ASSERT_FALSE(AndroidBridge::calls().empty());
  EXPECT_EQ(AndroidBridge::calls().back().method, "hideWebView");
  back();
  EXPECT_TRUE(exitShown());
  EXPECT_FALSE(web.showExitView) << "the exit web view is not opened by the back key";
}

TEST_F(BackKeyTest, AnAdvertOnScreenTakesThePress) {
  // Asserted, because with no advert up the press would rightly open the exit question and the
  // last check would mislead.
  ASSERT_TRUE(DesktopAds::get().showAdvert("test", [](AdvertOutcome) {}));
  game.frames(1);
  back();
  EXPECT_FALSE(exitShown());
}

}  // namespace
}  // namespace fp::test
