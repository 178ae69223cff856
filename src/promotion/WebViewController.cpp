/*
 * Passes web pages, toasts and store links between the game and the Android bridge. Page addresses
 * come from AdManager and go through viewable() before a bridge call carries them. Two flags
 * remember which view is believed open: ShowMoreGames and BackPressedAction set them, and
 * BackPressedAction or the WebViewClosed callback clears them.
 */
#include "promotion/WebViewController.h"

#include "platform/android/AndroidBridge.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/net/Address.h"
#include "platform/os/Application.h"
#include "platform/scene/GameObject.h"
#include "promotion/AdManager.h"

namespace fp {
namespace {

// The address a web view may show, or "" (logged) when it is refused.
std::string viewable(const std::string& address, std::string_view what) {
  // An empty address means none is set, which is no refusal, so it passes without a warning.
  if (address.empty()) return address;
  std::string why;
  const std::optional<std::string> checked = net::openable(address, why);
  if (!checked) {
    log::warn("refused to show {} '{}' in a web view: {}", what, address, why);
    return {};
  }
  // The form returned by the check is handed on, not the raw text from the configuration.
  return *checked;
}

std::string exitLink() { return AdManager::instance ? viewable(AdManager::instance->ExitLink, "the exit page") : ""; }
std::string moreGamesLink() { return AdManager::instance ? viewable(AdManager::instance->MgLink, "the more-games page") : ""; }

}  // namespace

WebViewController* WebViewController::instance = nullptr;

void WebViewController::describe(ComponentType<WebViewController>& t) {
  t.field("backKeyShowsViews", &WebViewController::backKeyShowsViews);
  t.method("LoadDummyUrls", &WebViewController::LoadDummyUrls)
      .method("ShowToastMsg", &WebViewController::ShowToastMsg)
      .method("ShowMoreGames", &WebViewController::ShowMoreGames)
      .method("BackPressedAction", &WebViewController::BackPressedAction)
      .method("OpenLink", &WebViewController::OpenLink)
      .method("ExitApp", &WebViewController::ExitApp)
      .method("WebViewClosed", &WebViewController::WebViewClosed);
}

void WebViewController::onCreate() {
  instance = this;
  gameObject().keepAcrossLoads();
}

void WebViewController::onDestroy() {
  if (instance == this) instance = nullptr;
}

void WebViewController::onFirstFrame() { AndroidBridge::CallStatic(kBridgeClass, "SetToastObj"); }

void WebViewController::onActivate() {
  // The handler captures this, so it must be released on deactivation. A backToken_ of 0 stands
  // for no subscription.
  if (backKeyShowsViews) backToken_ = Input::subscribeBack([this] { BackPressedAction(); });
}

void WebViewController::onDeactivate() {
  // Goes by the token and not by backKeyShowsViews, so a setting changed while active still
  // releases the handler.
  if (backToken_) Input::unsubscribeBack(backToken_);
  backToken_ = 0;
}

// XMLReader calls this once both links have been read from the menu-advert file. A refused or
// missing link arrives at the bridge as an empty string.
void WebViewController::LoadDummyUrls() {
  AndroidBridge::CallStatic(kBridgeClass, "LoadDummyExitView", {exitLink()});
  AndroidBridge::CallStatic(kBridgeClass, "LoadDummyMoreGamesView", {moreGamesLink()});
}

void WebViewController::ShowToastMsg(std::string msg) {
  log::debug("----------- callToShowToastMsg");
  AndroidBridge::CallStatic(kBridgeClass, "ShowToastMessage", {std::move(msg)});
}

void WebViewController::ShowMoreGames() {
  // Makes the next back press hide this view instead of opening the exit page.
  showWebView = true;
  AndroidBridge::CallStatic(kBridgeClass, "showMoreGamesView", {moreGamesLink(), Application::identifier()});
}

// With no view open, the first press shows the exit page, the second hides it and the third shows
// it again. The more-games flag is tested first.
void WebViewController::BackPressedAction() {
  if (showWebView) {
    AndroidBridge::CallStatic(kBridgeClass, "hideWebView");
    showWebView = false;
  } else if (showExitView) {
    AndroidBridge::CallStatic(kBridgeClass, "hideWebView");
    showExitView = false;
  } else {
    AndroidBridge::CallStatic(kBridgeClass, "showExitView", {exitLink(), Application::identifier()});
    showExitView = true;
  }
}

void WebViewController::OpenLink(std::string str) {
  log::debug("---------- OpenLink={}", str);
  // The text is turned into a store address first, and the result is what gets opened.
  net::openAddress(net::storeAddress(str), "the web view's store link");
}

void WebViewController::ExitApp(std::string) {
  log::debug("----------ExitApp---");
  Application::Quit();
}

// The view is already gone, so the flags are cleared without a hideWebView call. Left set, they
// would make the next back press hide nothing instead of showing the exit page.
void WebViewController::WebViewClosed(std::string) {
  showWebView = false;
  showExitView = false;
}

}  // namespace fp
