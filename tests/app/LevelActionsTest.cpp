// What the solver may act on in a level: pressables whose collider a press reaches, drags of a
// prop to the places worth bringing it to, and the level's own buttons; nothing under a cover.
#include <gtest/gtest.h>

#include <algorithm>

#include "TestGame.h"
#include "app/LevelActions.h"
#include "platform/input/InputSystem.h"
#include "platform/os/Display.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/scene/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiInput.h"
#include "platform/ui/UiSystem.h"
#include "props/dragGameSprite.h"
#include "puzzle/MovePinObject.h"
#include "puzzle/PullPinObject.h"

namespace fp::test {
namespace {

using app::levelActions;

std::vector<std::string> steps(const std::vector<app::LevelAction>& actions) {
  std::vector<std::string> out;
  for (const auto& a : actions) out.push_back(a.step);
  return out;
}

// A camera at 100 px a unit (design 1080x1920, orthographic size 9.6): world (x, y) is design
// (540 + 100 x, 960 - 100 y).
struct LevelScene {
  TestGame game;
  GameObject* level = nullptr;
  MovePinObject* gate = nullptr;

  GameObject& box(const std::string& name, glm::vec2 at, bool trigger = false) {
    GameObject& o = game.create(name, level);
    o.transform().setLocalPosition({at.x, at.y, 0});
    o.addComponent<BoxCollider2D>().isTrigger = trigger;
    return o;
  }

  LevelScene() {
    Screen::setSize(Screen::kDesignWidth, Screen::kDesignHeight);
    installPhysics(game.engine());
    installInput(game.engine());
    connectUiToInput(game.engine());
    GameObject& cam = game.create("Main Camera");
    cam.setTag("MainCamera");
    cam.transform().setPosition({0, 0, -10});
    cam.addComponent<Camera>();
    level = &game.create("Level");
    box("Pin", {0, 3}).addComponent<PullPinObject>();
    gate = &box("Gate", {2, 3}).addComponent<MovePinObject>();
    box("Rock", {-2, 3});                                     // a collider nobody can press
    box("Prop", {-3, -2}).addComponent<dragGameSprite>()._pullType = pullType::pullX;
    box("Goal", {3, -5}, true);                               // a trigger area
    box("Spent", {4, 4}).addComponent<PullPinObject>();
    level->find("Spent")->setActive(false);
    GameObject& ui = game.create("UI", level);
    ui.addComponent<Canvas>();
    GameObject& option = game.create("Dynamite", &ui);
    option.addComponent<RectTransform>().pin({0.5f, 0.5f}, {200, 200}, {0, -700});
    option.addComponent<Image>();
    option.addComponent<Button>();
    game.frames(1);
    // The gate takes its closed place on its first frame; put it back where the test reads it.
    gate->transform().setLocalPosition({2, 3, 0});
    gate->isActive = true;
  }
};

TEST(LevelActions, PressablesDragsAndButtonsThatAPressReaches) {
  LevelScene s;
  EXPECT_EQ(steps(levelActions(s.game.engine(), *s.level)),
            (std::vector<std::string>{"press Level/Pin", "press Level/Gate", "drag Level/Prop 540 1160",
                                      "drag Level/Prop 740 1160", "drag Level/Prop 840 1160", "press Level/UI/Dynamite"}));
}

TEST(LevelActions, ALockedGateADisabledButtonAndACoverTakeActionsAway) {
  LevelScene s;
  s.gate->isActive = false;  // the flow has locked it for good
  s.level->find("UI/Dynamite")->getComponent<Button>()->interactable = false;
  EXPECT_EQ(steps(levelActions(s.game.engine(), *s.level)),
            (std::vector<std::string>{"press Level/Pin", "drag Level/Prop 540 1160", "drag Level/Prop 840 1160"}));

  // A full-screen image above everything (the intro's cover) takes every press.
  GameObject& cover = s.game.create("Cover");
  cover.addComponent<Canvas>().sortingOrder = 10;
  GameObject& img = s.game.create("Image", &cover);
  img.addComponent<RectTransform>().pin({0.5f, 0.5f}, {1080, 1920});
  img.addComponent<Image>();
  s.game.frames(1);
  EXPECT_TRUE(levelActions(s.game.engine(), *s.level).empty());
}

// A player's finger stays on the 1080x1920 frame: a pin beside it is out of reach however its
// collider lies, and a prop dragged towards a place beside the frame stops at the frame's edge.
TEST(LevelActions, NothingBesideTheFrameAndDragsEndOnIt) {
  LevelScene s;
  s.box("Beside", {6, 3}).addComponent<PullPinObject>();  // design x 1140
  s.box("FarGoal", {8, -5}, true);                         // design x 1340
  s.game.frames(1);
  const std::vector<std::string> got = steps(levelActions(s.game.engine(), *s.level));
  EXPECT_EQ(std::count(got.begin(), got.end(), "press Level/Beside"), 0);
  EXPECT_EQ(std::count(got.begin(), got.end(), "drag Level/Prop 1079 1160"), 1) << ::testing::PrintToString(got);
  for (const std::string& step : got) {
    if (step.rfind("drag ", 0) != 0) continue;
    const float x = std::stof(step.substr(step.rfind(' ', step.size() - 6) + 1));
    EXPECT_LE(x, 1079.0f) << step;
  }
}

}  // namespace
}  // namespace fp::test
