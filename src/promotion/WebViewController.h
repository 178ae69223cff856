#pragma once
// The web-view front: hands the more-games and exit pages to the Android bridge, shows the
// toast through it, and takes its callbacks (OpenLink, ExitApp, and WebViewClosed, our name for
// the callback that reports both views closed). Addresses from the configuration are checked
// before they reach a web view; a refused one is logged and the view gets none.

#include <string>

#include "platform/scene/Component.h"

namespace fp {

template <class T> class ComponentType;

class WebViewController : public Component {
 public:
  static constexpr const char* kBridgeClass = "com.brellix.webviewhandler.WebViewActivity";

  bool showWebView = false;
  bool showExitView = false;
  // The back key runs BackPressedAction (a setting of the scene).
  bool backKeyShowsViews = false;

  static WebViewController* instance;

  static void describe(ComponentType<WebViewController>& t);

  void LoadDummyUrls();
  void ShowToastMsg(std::string msg);
  void ShowMoreGames();
  void BackPressedAction();
  void OpenLink(std::string str);
  void ExitApp(std::string str);
  void WebViewClosed(std::string str);

  void onCreate() override;
  void onFirstFrame() override;
  void onActivate() override;
  void onDeactivate() override;
  void onDestroy() override;

 private:
  int backToken_ = 0;
};

}  // namespace fp
