#pragma once
// The promotion layer on the desktop test networks: the advert front (AdmobAds + admanager) on
// kept objects, with its reward handlers counted instead of reaching the level controller.

#include <gtest/gtest.h>

#include "TestGame.h"
#include "platform/ads/DesktopAds.h"
#include "platform/net/Reachability.h"
#include "platform/os/Browser.h"
#include "platform/scene/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiSystem.h"
#include "promotion/AdmobAds.h"
#include "promotion/front/admanager.h"

namespace fp::test {

class PromotionTest : public ::testing::Test {
 protected:
  static constexpr float kLoad = 0.5f;
  static constexpr float kAdvert = 2.0f;
  // Long enough for every start-up load: the third network's start, then its placements.
  static constexpr float kAllLoaded = 2 * kLoad + 0.1f;

  PromotionTest() {
    Screen::setSize(Screen::kDesignWidth, Screen::kDesignHeight);
    ads = &DesktopAds::get();
    ads->loadSeconds = kLoad;
    ads->advertSeconds = kAdvert;
    // Connected whatever the machine's interfaces say; a test that wants none says so.
    net::Reachability::force(true);
    // Addresses are recorded, never handed to a browser, and each test sees only its own.
    Browser::openNothing();
    Browser::clearHistory();
  }
  ~PromotionTest() override { net::Reachability::force(std::nullopt); }

  // Creates the front; its first frame requests the second network's adverts.
  void createFront() {
    wrapper = &game.create("AdmobAds").addComponent<AdmobAds>();
    front = &game.create("admanager").addComponent<admanager>();
    front->skipLevelReward = [this] { ++skips; };
    front->levelCompleteCoinsReward = [this] { ++levelCompleteCoins; };
    front->failedPanelCoinsReward = [this] { ++failedPanelCoins; };
    game.frames(1);
  }

  bool advertUp() const { return ads->advert().showing(); }
  bool showingLabel(const std::string& part) const {
    return advertUp() && ads->advert().label().find(part) != std::string::npos;
  }
  void watchToTheEnd() { game.run(kAdvert + 0.1f); }
  void tapClose() {
    Canvas* canvas = ads->gameObject().getComponent<Canvas>();
    const glm::vec2 at = canvas->rectOf(ads->advert().closeButton().gameObject()).center();
    UiSystem& ui = UiSystem::of(game.engine());
    ui.pointerDown(at);
    game.frames(1);
    ui.pointerUp(at);
    game.frames(1);
  }

  TestGame game;
  DesktopAds* ads = nullptr;
  AdmobAds* wrapper = nullptr;
  admanager* front = nullptr;
  int skips = 0, levelCompleteCoins = 0, failedPanelCoins = 0;
};

}  // namespace fp::test
