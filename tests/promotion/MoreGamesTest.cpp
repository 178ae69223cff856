/*
 * Drives the more-games strip, the menu advert, the web views, toasts and the full-screen switch
 * by calling the promotion objects directly and checking what they show, store and log. Images and
 * links are written straight into the manager's lists, so nothing has to be downloaded; the strip
 * is then built with CreateMGList and opened through the manager. Stored preferences carry the
 * strip's turn and the full-screen flag from one object to its successor, which is how a restart
 * is imitated within a test. Delays and view callbacks take effect as game time advances, so a
 * test runs frames or seconds before checking them.
 */
#include <memory>

#include "RemoteConfigFixture.h"
#include "platform/android/DesktopWebViewActivity.h"
#include "platform/os/Display.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/Texture.h"
#include "platform/time/Time.h"
#include "promotion/FullScreenController.h"
#include "platform/ads/Toast.h"
#include "platform/net/Address.h"

namespace fp::test {
namespace {

// The promotion objects without a network: the tests hand them what the reader would have.
class MoreGamesTest : public RemoteConfigTest {
 protected:
  // Reachability is forced off before the objects are built, so what they see from their first
  // frame on does not depend on the machine's connection.
  MoreGamesTest() {
    net::Reachability::force(false);
    build("http://127.0.0.1:9/");
    game.frames(1);
  }
  // Replaces both lists instead of adding to them, so a test can call it again to imitate a
  // changed configuration. The counts are separate so that there can be fewer links than images.
  void giveImages(int count, int links) {
    manager->MgImgList.clear();
    manager->MgLinkToList.clear();
    for (int i = 0; i < count; ++i) {
      const unsigned char px[4] = {255, 255, 255, 255};
      // Each image is its own texture object, so comparing pointers tells which image a button
      // received.
      manager->MgImgList.push_back(std::shared_ptr<const Texture>(Texture::fromPixels(1, 1, px)));
    }
    for (int i = 0; i < links; ++i) manager->MgLinkToList.push_back("market://details?id=com.frostpin.g" + std::to_string(i));
  }
  // Which button the strip shows; -1 for none or more than one.
  int shownButton() const {
    int shown = -1;
    for (size_t i = 0; i < buttons.size(); ++i)
      if (buttons[i]->activeSelf()) {
        if (shown != -1) return -1;
        shown = static_cast<int>(i);
      }
    return shown;
  }
  // Closes the strip first so that every call is a fresh opening, which is what moves the turn on
  // once the strip is built.
  int openStrip() {
    more->Close();
    manager->ShowLCMoreGames();
    return shownButton();
  }
};

TEST_F(MoreGamesTest, StripShowsItsGamesInTurnAcrossRestarts) {
  giveImages(3, 3);
  more->CreateMGList(3);
  EXPECT_EQ(imageOf(2).texture, manager->MgImgList[2]);
  EXPECT_EQ(openStrip(), 0);
  EXPECT_EQ(openStrip(), 1);
  // A restart: new objects, the stored turn goes on.
  LCMoreGames::instance = nullptr;
  auto& again = game.create("MoreGamesStrip2").addComponent<LCMoreGames>();
  again.MGList = buttons;
  again.CreateMGList(3);
  // openStrip closes the strip through this pointer, so it has to name the new object before the
  // next opening.
  more = &again;
  EXPECT_EQ(openStrip(), 2);
  EXPECT_EQ(openStrip(), 0);
  // The stored value is the index last shown, not the next one: after 0, 1, 2 and the wrap it is 0
  // again.
  EXPECT_EQ(Prefs::current().getInt("LastShownMGIndex", -1), 0);
}

TEST_F(MoreGamesTest, TurnStaysWithinButtonsImagesAndLinks) {
  Prefs::current().setInt("LastShownMGIndex", 5);  // stored when the configuration had more games
  giveImages(3, 3);
  more->CreateMGList(3);
  EXPECT_EQ(openStrip(), 0);
  // More images than buttons: only the three buttons take turns.
  giveImages(6, 6);
  more->CreateMGList(6);
  // The turn carries on from the 0 shown above. Six images would allow 3 next after 2, but the
  // three buttons limit it, so it wraps to 0.
  EXPECT_EQ(openStrip(), 1);
  EXPECT_EQ(openStrip(), 2);
  EXPECT_EQ(openStrip(), 0);
  // Fewer links than images: the turn never reaches a button without a link.
  giveImages(3, 1);
  more->CreateMGList(3);
  // The smallest of three buttons, three images and one link is 1, which leaves index 0 as the
  // whole cycle.
  EXPECT_EQ(openStrip(), 0);
  EXPECT_EQ(openStrip(), 0);
}

TEST_F(MoreGamesTest, StripBeforeItIsBuiltShowsTheFirstButtonOnly) {
  EXPECT_EQ(openStrip(), -1);  // no image known: the strip stays shut
  EXPECT_FALSE(more->gameObject().activeSelf());
  giveImages(3, 3);
  EXPECT_EQ(openStrip(), 0);
  // Without CreateMGList the turn does not advance, so a second opening gives button 0 again,
  // still with the placeholder sprite and no texture.
  EXPECT_EQ(openStrip(), 0);
  EXPECT_EQ(imageOf(0).sprite, "sprites/promo/mg_placeholder.svg");
  EXPECT_FALSE(imageOf(0).texture);
}

TEST_F(MoreGamesTest, MenuAdvertShowsOnceWithItsCloseButtonLate) {
  const unsigned char px[4] = {255, 255, 255, 255};
  manager->menuAdImg = std::shared_ptr<const Texture>(Texture::fromPixels(1, 1, px));
  menuAd->SetMenuAdTexture();
  manager->OnSceneLoaded(game.scene(), 1);
  EXPECT_FALSE(menuAd->gameObject().activeSelf());
  // Runs just past the delay, so the advert has been open for at most about 0.05 s when the checks
  // below begin.
  game.run(manager->menuAdDelay + 0.05f);
  ASSERT_TRUE(menuAd->gameObject().activeSelf());
  game.run(1.0f);
  EXPECT_FLOAT_EQ(advert->color.a, 1.0f);
  EXPECT_LT(closeBtn->transform().localScale().x, 0.01f);  // held at 0 until 2.5 s
  // Brings the time since opening to about 3 s, past the 2.5 s hold and the growth of the button
  // to full size.
  game.run(2.0f);
  EXPECT_NEAR(closeBtn->transform().localScale().x, 1.0f, 1e-3f);
  menuAd->Close();
  manager->OnSceneLoaded(game.scene(), 1);  // the menu a second time in the run
  game.run(2.0f);
  EXPECT_FALSE(menuAd->gameObject().activeSelf());
}

TEST_F(MoreGamesTest, PressingTheAdvertOpensItsTargetAndCloses) {
  manager->MenuAdLinkTo = "market://details?id=com.frostpin.snowdash";
  // Opens the advert directly, without the scene load and its delay, because only the press
  // matters here.
  menuAd->showMenuAd();
  menuAd->MenuAdClick();
  EXPECT_EQ(game.log.count("MenuAdLink=market://details?id=com.frostpin.snowdash"), 1);
  ASSERT_EQ(Browser::opened().size(), 1u);
  // The desktop has no store application, so the package id is taken from the market address and
  // appended to the store's web page.
  EXPECT_EQ(Browser::opened()[0], std::string(net::kStoreWebPage) + "com.frostpin.snowdash");
  EXPECT_FALSE(menuAd->gameObject().activeSelf());
}

// The back key cycles the web views; the desktop view's buttons answer through the callbacks.
TEST_F(MoreGamesTest, BackActionAndTheViewsCallbacks) {
  manager->MgLink = "https://frostpin.example/more";
  manager->ExitLink = "https://frostpin.example/exit";
  manager->ShowMoreGames();
  DesktopWebViewActivity& view = DesktopWebViewActivity::get();
  EXPECT_EQ(view.shown(), DesktopWebViewActivity::View::MoreGames);
  EXPECT_EQ(view.shownAddress(), "https://frostpin.example/more");
  web->BackPressedAction();
  EXPECT_EQ(view.shown(), DesktopWebViewActivity::View::None);
  EXPECT_FALSE(web->showWebView);
  // With no view open, the same key opens the exit view; the press after that closes it again.
  web->BackPressedAction();
  EXPECT_EQ(view.shown(), DesktopWebViewActivity::View::Exit);
  EXPECT_TRUE(web->showExitView);
  EXPECT_EQ(AndroidBridge::calls().back().describe(),
            std::string(WebViewController::kBridgeClass) + ".showExitView(\"https://frostpin.example/exit\", \"com.frostpin.game\")");
  web->BackPressedAction();
  EXPECT_FALSE(web->showExitView);

  manager->ShowMoreGames();
  view.pressOpen();
  game.frames(1);  // callbacks arrive between frames
  EXPECT_EQ(game.log.count("---------- OpenLink=" + view.samplePackage), 1);
  ASSERT_FALSE(Browser::opened().empty());
  EXPECT_EQ(Browser::lastOpened(), std::string(net::kStoreWebPage) + view.samplePackage);
  view.pressClose();
  // The press on the view alone changes nothing in the controller. Its flag stays set until the
  // callback is delivered in the next frame.
  EXPECT_TRUE(web->showWebView);
  game.frames(1);
  EXPECT_FALSE(web->showWebView);  // the closed callback cleared both flags
  EXPECT_FALSE(web->showExitView);

  web->BackPressedAction();  // the exit view
  view.pressQuit();
  game.frames(1);
  EXPECT_EQ(game.log.count("----------ExitApp---"), 1);
  EXPECT_TRUE(Application::quitRequested());
  // The quit request is static state that would outlive this test, so it is cleared for the tests
  // that follow.
  Application::resetQuit();
}

TEST_F(MoreGamesTest, OpenLinkRefusesWhatIsNotAPackage) {
  // The message is addressed by object name and method name, as a callback from the Java side
  // would be. The text is logged even though it is refused, so the log line alone does not mean
  // that a page was opened.
  AndroidBridge::SendMessage("WebViewController", "OpenLink", "x;javascript:alert(1)");
  game.frames(1);
  EXPECT_TRUE(game.log.contains("---------- OpenLink=x;javascript:alert(1)"));
  EXPECT_TRUE(Browser::opened().empty());
}

TEST_F(MoreGamesTest, ToastsGoThroughTheBridge) {
  manager->ShowToast("1000 Coins Added...");
  EXPECT_EQ(game.log.count("----------- callToShowToastMsg"), 1);
  EXPECT_EQ(AndroidBridge::calls().back().describe(),
            std::string(WebViewController::kBridgeClass) + ".ShowToastMessage(\"1000 Coins Added...\")");
  // Besides the recorded bridge call, the desktop puts up a toast of its own, which has to carry
  // the same text.
  ASSERT_TRUE(Toast::find());
  EXPECT_EQ(Toast::find()->text(), "1000 Coins Added...");
}

TEST_F(MoreGamesTest, FullScreenSwitchRunsOnTheFirstStartOnly) {
  auto& first = game.create("FullScreen").addComponent<FullScreenController>();
  EXPECT_FALSE(Display::fullScreenAsked());
  EXPECT_TRUE(first.isInvoking("ShowFullScreen"));
  game.run(1.05f);
  EXPECT_TRUE(Display::fullScreenAsked());
  EXPECT_FALSE(Display::fullScreen()) << "the desktop window stays a window";
  EXPECT_EQ(Prefs::current().getInt("EnableFullScreen", 0), 1);
  // Clears the request left by the first controller, so the last check can only be failed by a new
  // one.
  Display::setFullScreen(false);
  auto& later = game.create("FullScreen2").addComponent<FullScreenController>();
  EXPECT_FALSE(later.isInvoking("ShowFullScreen"));
  // Longer than the 1.05 s in which the first controller made its request, so a second request
  // would have shown up by now.
  game.run(1.1f);
  EXPECT_FALSE(Display::fullScreenAsked());
}

}  // namespace
}  // namespace fp::test
