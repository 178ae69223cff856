/*
 * Checks both directions of the bridge between game code and Android classes. CallStatic goes out
 * and is recorded with its arguments; SendMessage comes back in by object and method name, waits,
 * and is delivered when the game runs a frame. The desktop web view stands at the far end,
 * answering its buttons with the same kind of messages. The history is static and shared by the
 * tests, so the fixture clears it before each one.
 */
#include <gtest/gtest.h>

#include <thread>

#include "TestGame.h"
#include "platform/android/AndroidBridge.h"
#include "platform/android/DesktopWebViewActivity.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/scene/GameObject.h"

namespace fp::test {
namespace {

// Receives bridge messages and notes the method and argument of each, so one list shows both what
// arrived and in which order.
class Listener : public Component {
 public:
  std::vector<std::string> heard;
  void OpenLink(std::string s) { heard.push_back("OpenLink:" + s); }
  void WebViewClosed(std::string s) { heard.push_back("WebViewClosed:" + s); }
  // Messages name their method as a string, so a method has to be listed here to be reachable;
  // NoSuchMethod below is not.
  static void describe(ComponentType<Listener>& t) {
    t.method("OpenLink", &Listener::OpenLink).method("WebViewClosed", &Listener::WebViewClosed);
  }
};

class BridgeTest : public ::testing::Test {
 protected:
  BridgeTest() {
    ComponentRegistry::global().add<Listener>("BridgeTestListener");
    AndroidBridge::clearHistory();
  }
  TestGame game;
};

TEST_F(BridgeTest, CallsAreRecordedWithTheirArguments) {
  AndroidBridge::CallStatic("com.example.Other", "doIt", {std::string("a\"b"), 2});
  ASSERT_EQ(AndroidBridge::calls().size(), 1u);
  // Strings are put in quotes without escaping the quote inside them, and numbers stand bare.
  EXPECT_EQ(AndroidBridge::calls()[0].describe(), "com.example.Other.doIt(\"a\"b\", 2)");
}

// Messages may come from any thread; they reach the named object's components between frames.
TEST_F(BridgeTest, MessagesArriveBetweenFramesAtTheNamedObject) {
  auto& target = game.create("WebViewController").addComponent<Listener>();
  auto& other = game.create("Elsewhere").addComponent<Listener>();
  AndroidBridge::CallStatic("com.example.Other", "init");  // the delivery joins the frame
  // Joined at once, so this message is sent before the two below and the order does not depend on
  // thread timing.
  std::thread([] { AndroidBridge::SendMessage("WebViewController", "OpenLink", "com.frostpin.x"); }).join();
  AndroidBridge::SendMessage("WebViewController", "NoSuchMethod", "");
  AndroidBridge::SendMessage("Nobody", "OpenLink", "y");
  // Sending alone must not call the component, even from the main thread; delivery waits for the
  // next frame.
  EXPECT_TRUE(target.heard.empty());
  game.frames(1);
  EXPECT_EQ(target.heard, std::vector<std::string>{"OpenLink:com.frostpin.x"});
  EXPECT_TRUE(other.heard.empty());
  EXPECT_TRUE(game.log.contains("bridge message NoSuchMethod(\"\") to 'WebViewController': no active object of that name takes it"));
  EXPECT_TRUE(game.log.contains("bridge message OpenLink(\"y\") to 'Nobody'"));
  // The count includes the two messages that no object took, so delivered means processed, not
  // received.
  EXPECT_EQ(AndroidBridge::delivered().size(), 3u);
}

TEST_F(BridgeTest, DesktopWebViewAnswersThroughTheCallbacks) {
  auto& target = game.create("WebViewController").addComponent<Listener>();
  const std::string cls(DesktopWebViewActivity::kClassName);
  AndroidBridge::CallStatic(cls, "showMoreGamesView", {std::string("https://frostpin.example/more"), std::string("com.frostpin.game")});
  DesktopWebViewActivity& view = DesktopWebViewActivity::get();
  EXPECT_EQ(view.shown(), DesktopWebViewActivity::View::MoreGames);
  // The view changes state at once, while the messages from its two buttons reach the listener
  // with the next frame, open first and close second.
  view.pressOpen();
  view.pressClose();
  EXPECT_EQ(view.shown(), DesktopWebViewActivity::View::None);
  game.frames(1);
  EXPECT_EQ(target.heard, (std::vector<std::string>{"OpenLink:" + view.samplePackage, "WebViewClosed:"}));
  AndroidBridge::CallStatic(cls, "showExitView", {std::string("https://frostpin.example/exit"), std::string("com.frostpin.game")});
  EXPECT_EQ(view.shownAddress(), "https://frostpin.example/exit");
  // Hiding from the game's side clears the view just as its own close button does.
  AndroidBridge::CallStatic(cls, "hideWebView");
  EXPECT_EQ(view.shown(), DesktopWebViewActivity::View::None);
}

}  // namespace
}  // namespace fp::test
