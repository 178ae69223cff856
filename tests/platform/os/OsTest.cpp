#include <gtest/gtest.h>

#include <cstdlib>

#include "TestGame.h"
#include "platform/os/Application.h"
#include "platform/os/Assets.h"
#include "platform/os/Browser.h"
#include "platform/os/Display.h"
#include "platform/prefs/Prefs.h"

namespace fp::test {
namespace {

class BrowserTest : public ::testing::Test {
 protected:
  BrowserTest() {
    Browser::clearHistory();
    Browser::setOpener([this](const std::string& a) {
      handed.push_back(a);
      return true;
    });
  }
  ~BrowserTest() override {
    Browser::setOpener(nullptr);
    Browser::clearHistory();
  }
  std::vector<std::string> handed;
  log::LogCapture log;
};

TEST_F(BrowserTest, OpenedAddressesAreLoggedRecordedAndHandedToTheOpener) {
  const std::string store = "market://details?id=" + Application::identifier();
  EXPECT_TRUE(Browser::OpenURL(store));
  EXPECT_TRUE(Browser::OpenURL("https://example.org/privacy"));
  EXPECT_EQ(Browser::lastOpened(), "https://example.org/privacy");
  EXPECT_EQ(Browser::opened().size(), 2u);
  EXPECT_EQ(handed, Browser::opened());
  EXPECT_TRUE(log.contains("open url: market://details?id=com.frostpin.game"));
}

TEST_F(BrowserTest, EmptyAddressIsRefusedAndOpenNothingStaysInside) {
  EXPECT_FALSE(Browser::OpenURL(""));
  EXPECT_TRUE(Browser::opened().empty());
  EXPECT_EQ(Browser::lastOpened(), "");
  Browser::openNothing();
  EXPECT_TRUE(Browser::OpenURL("https://example.org"));
  EXPECT_TRUE(handed.empty());
  EXPECT_EQ(Browser::lastOpened(), "https://example.org");
}

TEST(Application, IdentityHasDefaultsAndRefusesEmptyNames) {
  EXPECT_EQ(Application::identifier(), "com.frostpin.game");
  EXPECT_EQ(Application::productName(), "frostpin");
  log::LogCapture log;
  Application::setIdentifier("");
  EXPECT_EQ(Application::identifier(), "com.frostpin.game");
  EXPECT_TRUE(log.contains("empty identifier"));
  Application::setProductName("frostpin beta");
  EXPECT_EQ(Application::productName(), "frostpin beta");
  Application::setProductName(std::string(Application::kDefaultProductName));
}

TEST(Application, QuitIsARequestTheLoopReads) {
  Application::resetQuit();
  EXPECT_FALSE(Application::quitRequested());
  Application::Quit();
  Application::Quit();
  EXPECT_TRUE(Application::quitRequested());
  Application::resetQuit();
}

TEST(Application, DataDirIsTheOverrideElseTheDefault) {
  TempDir dir;
  Application::setDataDir({});
  EXPECT_EQ(Application::dataDir(), defaultDataDir());
  Application::setDataDir(dir.path());
  EXPECT_EQ(Application::dataDir(), dir.path());
  Application::setDataDir({});
}

TEST(Display, SettingsAreKeptWithoutAWindow) {
  Display::attachWindow(nullptr);
  Display::setSleepTimeout(Display::kNeverSleep);
  EXPECT_EQ(Display::sleepTimeout(), Display::kNeverSleep);
  Display::setFullScreen(true);
  EXPECT_TRUE(Display::fullScreenAsked());
  Display::setFullScreen(false);
  Display::setSleepTimeout(Display::kSystemSetting);
}

// On the desktop the game's switch is recorded and the window's full screen is the player's:
// asked on, the screen stays windowed; the player's switch turns it on and off again, and a
// later request of the game changes nothing.
TEST(Display, OnTheDesktopOnlyThePlayerSwitchesFullScreen) {
  ASSERT_FALSE(Display::gameSwitchesTheScreen());
  Display::attachWindow(nullptr);
  Display::setFullScreen(true);
  EXPECT_TRUE(Display::fullScreenAsked());
  EXPECT_FALSE(Display::fullScreen());
  Display::togglePlayerFullScreen();
  EXPECT_TRUE(Display::fullScreen());
  Display::setFullScreen(false);
  EXPECT_TRUE(Display::fullScreen()) << "the game does not take it back either";
  Display::togglePlayerFullScreen();
  EXPECT_FALSE(Display::fullScreen());
}

TEST(Assets, RelativeNamesResolveUnderTheRootAndAbsoluteOnesStay) {
  Assets::setRoot("/opt/game/assets");
  EXPECT_EQ(Assets::resolve("sounds/click.wav"), "/opt/game/assets/sounds/click.wav");
  EXPECT_EQ(Assets::resolve("/tmp/x.wav"), "/tmp/x.wav");
}

TEST(Assets, LocatePrefersAssetsBesideTheExecutableThenTheEnvironment) {
  TempDir exe;
  TempDir env;
  setenv("FROSTPIN_ASSETS", env.path().c_str(), 1);
  EXPECT_EQ(Assets::locate(exe.path()), env.path());
  std::filesystem::create_directory(exe.path() / "assets");
  EXPECT_EQ(Assets::locate(exe.path()), exe.path() / "assets");
  unsetenv("FROSTPIN_ASSETS");
  EXPECT_EQ(Assets::locate({}), std::filesystem::path(FP_ASSETS_DIR));
}

}  // namespace
}  // namespace fp::test
