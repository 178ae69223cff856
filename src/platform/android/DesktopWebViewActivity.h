#pragma once
// The desktop's stand-in for the Java web-view class the game calls through the bridge. It shows
// toasts over the game, keeps the addresses the game prepares, and draws the more-games and exit
// web views as a page over the game with three buttons that answer as the Java side does:
//   Close  hides the view and sends kClosedCallback
//   Open   sends "OpenLink" with samplePackage (the page's "open this game")
//   Quit   sends "ExitApp"
// "FBShare" opens the shared link (a checked address) in the browser; "shareIt" says where the
// phone's share sheet would open.
// Answers go by message to the object named callbackObject. Nothing here loads a web page: the
// page shows which address the phone would show.

#include <string>
#include <string_view>
#include <vector>

#include "platform/android/AndroidBridge.h"
#include "platform/scene/Component.h"

namespace fp {

class Text;

class DesktopWebViewActivity : public Component {
 public:
  static constexpr std::string_view kClassName = "com.brellix.webviewhandler.WebViewActivity";
  // The Java side names the third callback nowhere the game can see; this is our name for it.
  static constexpr std::string_view kClosedCallback = "WebViewClosed";
  // Over the game and its adverts, below the toast.
  static constexpr int kCanvasOrder = 1050;

  enum class View { None, MoreGames, Exit };

  std::string callbackObject = "WebViewController";
  std::string samplePackage = "com.frostpin.sample.snowdash";

  // The stand-in of the running engine, made on first use.
  static DesktopWebViewActivity& get();
  static DesktopWebViewActivity* find();

  void call(const std::string& method, const std::vector<BridgeArg>& args);

  View shown() const { return shown_; }
  const std::string& shownAddress() const { return address_; }

  // The buttons of the page, as the player presses them.
  void pressClose();
  void pressOpen();
  void pressQuit();

  void onCreate() override;

 private:
  void show(View view, std::string address);
  void hide();

  View shown_ = View::None;
  std::string address_, preparedExit_, preparedMoreGames_;
  bool toastReady_ = false;
  GameObject* page_ = nullptr;
  Text* title_ = nullptr;
  Text* addressText_ = nullptr;
  Text* body_ = nullptr;
};

}  // namespace fp
