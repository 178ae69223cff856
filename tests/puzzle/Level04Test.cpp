/*
 * Plays stored level 4 from its scene file with injected pointer presses, so loading, input,
 * physics, pins and flow run together. The constructor stores the level number, installs the
 * systems, loads the scene and steps one frame. Each test then taps pins by path, lets time run
 * and reads the result from the scene objects and the managers' static instances. The order of
 * taps decides the outcome: the gate has to be open before the pin is pulled.
 */
#include <gtest/gtest.h>

#include "TestGame.h"
#include "app/Registration.h"
#include "flow/GameManager.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/data/SceneLoader.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/os/Assets.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Camera.h"
#include "puzzle/LevelManager.h"
#include "puzzle/PullPinObject.h"
#include "puzzle/SpiderController.h"

using namespace fp;
using fp::test::TestGame;

namespace {

// The registry is global and this runs for each Level04 built, so the same components are
// registered on it again with every test.
ComponentRegistry& registry() {
  ComponentRegistry& r = ComponentRegistry::global();
  app::registerAllComponents(r);
  return r;
}

// The shipped test scene on stored level 4, played through real pointer input.
struct Level04 : TestGame {
  Level04() {
    // Stored before the scene is loaded and its first frame runs, so the level is already chosen
    // when the game manager starts.
    Prefs::current().setInt("selectedLevel", 4);
    installPhysics(engine());
    installInput(engine());
    SceneLoader loader(registry(), Assets::root(), "scenes/LiquidTest.scene.json", {});
    loader.runToEnd();
    // Each loader problem fails the test with its own text, but the scene is still installed if
    // there is one.
    for (const auto& p : loader.problems()) ADD_FAILURE() << p.text();
    auto scene = loader.takeScene();
    if (!scene) return;
    engine().installScene(std::move(scene));
    frames(1);
  }
  // The second argument includes inactive objects, which the tests need to look up a stretch of
  // flow that is still hidden. A path that does not exist gives null.
  GameObject* at(const char* path) { return engine().find(path, true); }
  // Turns the object's world position into design pixels and steps a frame after the press and
  // another after the release, so that the two arrive in separate frames.
  void tap(const char* path) {
    const glm::vec2 px = Camera::main()->worldToDesign(at(path)->transform().position());
    Input::injectDown(px);
    frames(1);
    Input::injectUp(px);
    frames(1);
  }
  // Poses are told apart by alpha, not by active state: the one on show has exactly 1.
  bool opaque(const char* path) { return at(path)->getComponent<SpriteRenderer>()->color.a == 1.0f; }
};

TEST(Level04, AGateLeftShutFreezesTheCharacter) {
  Level04 game;
  ASSERT_NE(game.at("Level04/PinHolder/Pin"), nullptr);
  EXPECT_TRUE(game.opaque("Level04/Character/Idle"));
  EXPECT_FALSE(game.opaque("Level04/Character/Frozen"));
  game.tap("Level04/PinHolder/Pin");
  EXPECT_TRUE(game.at("Level04/PinHolder/Pin")->getComponent<PullPinObject>()->open);
  game.run(3.0f);
  EXPECT_TRUE(game.at("Level04/Flow/ToCharacter")->activeSelf());
  // With the gate shut the ice has a single way to go, so only the stretch to the character
  // appears.
  EXPECT_FALSE(game.at("Level04/Flow/ToSpider")->activeSelf());
  EXPECT_TRUE(game.opaque("Level04/Character/Frozen"));
  EXPECT_TRUE(GameManager::_instance->isLevelFailed);
  EXPECT_FALSE(game.at("Level04/Spider")->getComponent<SpiderController>()->isKilled);
}

TEST(Level04, OpeningTheGateSendsTheIceToTheSpiderAndWins) {
  Level04 game;
  game.run(1.6f);
  EXPECT_TRUE(game.at("level4Tutorial")->activeSelf()) << "the hint comes with the HUD";
  game.tap("Level04/GateHolder/Gate");
  EXPECT_FALSE(game.at("level4Tutorial")->activeSelf());
  EXPECT_TRUE(game.at("Level04/Flow/ToSpider")->activeSelf());
  game.run(1.0f);
  // One second is enough for the gate to finish its slide, so the pin is pulled with the way fully
  // open.
  EXPECT_NEAR(game.at("Level04/GateHolder/Gate")->transform().localPosition().x, -1.5f, 0.01f);
  game.tap("Level04/PinHolder/Pin");
  game.run(3.0f);
  EXPECT_TRUE(game.at("Level04/Spider")->getComponent<SpiderController>()->isKilled);
  EXPECT_EQ(LevelManager::_instance->target, 0);
  EXPECT_TRUE(GameManager::_instance->isLevelComplete);
  EXPECT_FALSE(GameManager::_instance->isLevelFailed);
  EXPECT_TRUE(game.opaque("Level04/Character/Happy"));
}

}  // namespace
