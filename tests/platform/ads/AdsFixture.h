#pragma once
// A headless game with the desktop test networks: short loads and adverts, and taps on the
// advert's close button as the player makes them.

#include <gtest/gtest.h>

#include "TestGame.h"
#include "platform/ads/DesktopAds.h"
#include "platform/scene/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiSystem.h"

namespace fp::test {

class AdsTest : public ::testing::Test {
 protected:
  static constexpr float kLoad = 0.5f;
  static constexpr float kAdvert = 2.0f;

  AdsTest() {
    Screen::setSize(Screen::kDesignWidth, Screen::kDesignHeight);
    ads = &DesktopAds::get();
    ads->loadSeconds = kLoad;
    ads->advertSeconds = kAdvert;
  }

  // Down and up on the close button's centre, a frame apart; true when the UI took the press.
  bool tapClose() {
    Canvas* canvas = ads->gameObject().getComponent<Canvas>();
    const glm::vec2 at = canvas->rectOf(ads->advert().closeButton().gameObject()).center();
    UiSystem& ui = UiSystem::of(game.engine());
    const bool taken = ui.pointerDown(at);
    game.frames(1);
    ui.pointerUp(at);
    game.frames(1);
    return taken;
  }

  TestGame game;
  DesktopAds* ads = nullptr;
};

}  // namespace fp::test
