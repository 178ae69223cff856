#pragma once
// A canvas on the 1080x1920 design screen with helpers to place UI objects and tap them.

#include <gtest/gtest.h>

#include "TestGame.h"
#include "platform/scene/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

namespace fp::test {

class UiTest : public ::testing::Test {
 protected:
  UiTest() {
    Screen::setSize(Screen::kDesignWidth, Screen::kDesignHeight);
    canvasObject = &game.create("Canvas");
    canvas = &canvasObject->addComponent<Canvas>();
    ui = &UiSystem::of(game.engine());
  }
  ~UiTest() override { Screen::setSize(Screen::kDesignWidth, Screen::kDesignHeight); }

  // A pinned object of `size` at `pos` (design px from the parent's centre, y up).
  GameObject& place(const std::string& name, glm::vec2 size, glm::vec2 pos = {0, 0}, GameObject* parent = nullptr) {
    GameObject& o = game.create(name, parent ? parent : canvasObject);
    o.addComponent<RectTransform>().pin({0.5f, 0.5f}, size, pos);
    return o;
  }
  Button& button(const std::string& name, glm::vec2 size, glm::vec2 pos = {0, 0}, GameObject* parent = nullptr) {
    GameObject& o = place(name, size, pos, parent);
    o.addComponent<Image>();
    return o.addComponent<Button>();
  }
  // Down and up at one screen point, a frame apart; returns whether the UI took the press.
  bool tap(glm::vec2 screen) {
    const bool taken = ui->pointerDown(screen);
    game.frames(1);
    ui->pointerUp(screen);
    game.frames(1);
    return taken;
  }

  TestGame game;
  GameObject* canvasObject = nullptr;
  Canvas* canvas = nullptr;
  UiSystem* ui = nullptr;
};

}  // namespace fp::test
