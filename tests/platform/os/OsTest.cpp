/*
 * Exercises the services a game asks of its host: opening web addresses, keeping small state
 * files, naming the application and its folders, asking to quit, display settings and finding
 * assets. Most of these are reached through static calls, so a value set in one test is still
 * there for the next one in the same process. That is why the browser fixture clears its state on
 * both sides of a test, and why several others end by putting a setting back. The state file and
 * asset lookup tests build what they need in temporary folders.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <functional>

#include "TestGame.h"
#include "platform/os/Application.h"
#include "platform/os/Assets.h"
#include "platform/os/Browser.h"
#include "platform/os/Display.h"
#include "platform/os/StateFile.h"
#include "platform/prefs/Prefs.h"

namespace fp::test {
namespace {

class BrowserTest : public ::testing::Test {
 protected:
  BrowserTest() {
    Browser::clearHistory();
    // The opener holds a pointer to this fixture, which gtest destroys after each test, so the
    // destructor must take it out again or a later OpenURL would call into a dead object.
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
  // The address is built from the current identifier, while the log check below spells out the
  // default one, so this test needs the identifier to be unchanged.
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
  // From here OpenURL still succeeds and records the address, but the fixture's opener is no
  // longer called, so handed stays empty.
  Browser::openNothing();
  EXPECT_TRUE(Browser::OpenURL("https://example.org"));
  EXPECT_TRUE(handed.empty());
  EXPECT_EQ(Browser::lastOpened(), "https://example.org");
}

// A service's file once was read and written with no checks: a named pipe hung the game, a link
// to /dev/zero was read until memory ran out. What stands in the file's place decides.
TEST(StateFile, OnlyASmallRegularFileIsReadAndReplaced) {
  struct Case {
    const char* name;
    // Puts the obstacle at a path in a fresh folder. A failed ASSERT inside it returns from the
    // lambda only, and the case goes on.
    std::function<void(const std::filesystem::path&)> make;
    bool movedAside;  // to NAME.corrupt
    bool written;     // a write replaces it
    const char* says;
  };
  const Case cases[] = {
      {"a named pipe", [](const auto& f) { ASSERT_EQ(mkfifo(f.c_str(), 0644), 0); }, false, false, "a named pipe"},
      {"a link to /dev/zero", [](const auto& f) { std::filesystem::create_symlink("/dev/zero", f); }, false, false,
       "a device"},
      {"a folder", [](const auto& f) { std::filesystem::create_directory(f); }, false, false, "a folder"},
      {"a file over the cap",
       [](const auto& f) {
         // Well-formed JSON, so only its size can get it refused: the text around the padding adds
         // 11 characters to the cap.
         std::ofstream(f) << "{\"pad\": \"" << std::string(kMaxStateFileBytes, 'x') << "\"}";
       },
       true, true, "over 1048576 bytes"},
      {"not JSON", [](const auto& f) { std::ofstream(f) << "{\"scheduled\": ["; }, true, true, "not a JSON object"},
  };
  for (const Case& c : cases) {
    TempDir dir;
    const auto file = dir.path() / "service.json";
    c.make(file);
    // Captured anew for each case, so the expected words must come from this case's own read.
    log::LogCapture log;
    EXPECT_EQ(readStateFile(file, "service"), nlohmann::json::object()) << c.name;
    EXPECT_TRUE(log.contains(c.says)) << c.name;
    std::error_code ec;
    EXPECT_EQ(std::filesystem::exists(file.string() + ".corrupt", ec), c.movedAside) << c.name;
    EXPECT_EQ(writeStateFile(file, {{"a", 1}}, "service"), c.written) << c.name;
    // The extra parentheses keep the macro from splitting its arguments at the comma inside the
    // braces. In the else branch symlink_status looks at the entry itself without following a
    // link.
    if (c.written) EXPECT_EQ(readStateFile(file, "service"), (nlohmann::json{{"a", 1}})) << c.name;
    else EXPECT_FALSE(std::filesystem::is_regular_file(std::filesystem::symlink_status(file, ec))) << "left alone: " << c.name;
  }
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
  // The name outlives the test, and the defaults are checked by value above.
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
  // An empty path means no override; without this the setting would outlive dir.
  Application::setDataDir({});
}

TEST(Display, SettingsAreKeptWithoutAWindow) {
  Display::attachWindow(nullptr);
  Display::setSleepTimeout(Display::kNeverSleep);
  EXPECT_EQ(Display::sleepTimeout(), Display::kNeverSleep);
  Display::setFullScreen(true);
  EXPECT_TRUE(Display::fullScreen());
  Display::setFullScreen(false);
  Display::setSleepTimeout(Display::kSystemSetting);
}

TEST(Assets, RelativeNamesResolveUnderTheRootAndAbsoluteOnesStay) {
  Assets::setRoot("/opt/game/assets");
  EXPECT_EQ(Assets::resolve("sounds/click.wav"), "/opt/game/assets/sounds/click.wav");
  EXPECT_EQ(Assets::resolve("/tmp/x.wav"), "/tmp/x.wav");
}

TEST(Assets, LocatePrefersAssetsBesideTheExecutableThenTheEnvironment) {
  TempDir exe;
  TempDir env;
  // The last argument overwrites a value already in the environment, so the result does not depend
  // on the shell that runs the test.
  setenv("FROSTPIN_ASSETS", env.path().c_str(), 1);
  EXPECT_EQ(Assets::locate(exe.path()), env.path());
  // The variable is still set here, so the next check shows that the folder beside the executable
  // wins over it.
  std::filesystem::create_directory(exe.path() / "assets");
  EXPECT_EQ(Assets::locate(exe.path()), exe.path() / "assets");
  unsetenv("FROSTPIN_ASSETS");
  // With no executable folder and the variable gone, only the built-in path is left to answer.
  EXPECT_EQ(Assets::locate({}), std::filesystem::path(FP_ASSETS_DIR));
}

}  // namespace
}  // namespace fp::test
