#pragma once
// The splash scene's promotion objects built in code (scheduler, reader, menu advert page with
// its picture and close button, a strip of three buttons, the web-view front) against a real
// local server holding the configuration base. Requests run in real time: the helpers run frames
// with a millisecond's rest until the downloads have settled.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "LocalServer.h"
#include "TestGame.h"
#include "platform/android/AndroidBridge.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/net/Reachability.h"
#include "platform/net/WebRequest.h"
#include "platform/os/Application.h"
#include "platform/os/Browser.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Image.h"
#include "promotion/AdManager.h"
#include "promotion/LCMoreGames.h"
#include "promotion/MenuAdPage.h"
#include "promotion/PromotionComponents.h"
#include "promotion/RemoteConfig.h"
#include "promotion/WebViewController.h"
#include "promotion/XMLReader.h"

namespace fp::test {

class RemoteConfigTest : public ::testing::Test {
 protected:
  static constexpr const char* kId = "com.frostpin.game";

  RemoteConfigTest() {
    saved_ = net::Settings::current();
    net::Settings s;
    s.connectSeconds = 2;
    s.totalSeconds = 2;
    s.lowSpeedSeconds = 1;
    s.caFile = LocalServer::caFile().string();
    net::Settings::set(s);
    net::Reachability::force(true);
    Browser::openNothing();
    Browser::clearHistory();
    AndroidBridge::clearHistory();
    Application::setIdentifier(kId);
    // The bridge's callbacks find their methods through the registry, as in the game.
    registerPromotionComponents(ComponentRegistry::global());
  }
  ~RemoteConfigTest() override {
    net::Settings::set(saved_);
    net::Reachability::force(std::nullopt);
    setConfigBase("");
  }

  // Builds the objects with `base` as the configuration base. Their first frame starts the reads.
  void build(const std::string& base) {
    setConfigBase(base);
    manager = &game.create("AdManager").addComponent<AdManager>();
    GameObject& page = game.create("MenuAdPage");
    advert = &page.createChild("Advert").addComponent<Image>();
    advert->color.a = 0.0f;
    closeBtn = &page.createChild("Close");
    menuAd = &page.addComponent<MenuAdPage>();
    menuAd->MenuAdImg = advert;
    menuAd->CloseBtn = closeBtn;
    GameObject& strip = game.create("MoreGamesStrip");
    for (int i = 0; i < 3; ++i) {
      GameObject& b = strip.createChild("Game" + std::to_string(i));
      b.addComponent<Image>().sprite = "sprites/promo/mg_placeholder.svg";
      b.setActive(false);
      buttons.push_back(&b);
    }
    more = &strip.addComponent<LCMoreGames>();
    more->MGList = buttons;
    web = &game.create("WebViewController").addComponent<WebViewController>();
    reader = &game.create("XMLReader").addComponent<XMLReader>();
  }

  // Runs frames until no request is in flight for a few frames running (or 6 s of real time).
  void settle() {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(6);
    int quiet = 0;
    while (quiet < 5 && std::chrono::steady_clock::now() < end) {
      game.frames(1);
      quiet = net::WebRequest::pending() == 0 ? quiet + 1 : 0;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  bool runUntil(const std::function<bool()>& done, double seconds = 6.0) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done() && std::chrono::steady_clock::now() < end) {
      game.frames(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
  }

  static std::string replaced(std::string text, const std::string& from, const std::string& to) {
    if (from.empty()) return text;
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) text.replace(at, from.size(), to);
    return text;
  }

  const Image& imageOf(int button) const { return *buttons[static_cast<size_t>(button)]->getComponent<Image>(); }

  TestGame game;
  AdManager* manager = nullptr;
  XMLReader* reader = nullptr;
  MenuAdPage* menuAd = nullptr;
  Image* advert = nullptr;
  GameObject* closeBtn = nullptr;
  LCMoreGames* more = nullptr;
  WebViewController* web = nullptr;
  std::vector<GameObject*> buttons;

 private:
  net::Settings saved_;
};

}  // namespace fp::test
