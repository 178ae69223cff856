// Cart level 1 and the props sandbox as the game loads them from their files.

#include <gtest/gtest.h>

#include "TestGame.h"
#include "app/Registration.h"
#include "flow/GameManager.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/data/SceneLoader.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/CameraFollow.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "puzzle/ObjectMovement.h"

namespace fp::test {
namespace {

ComponentRegistry& everything() {
  static ComponentRegistry r;
  static bool filled = false;
  if (!filled) {
    app::registerAllComponents(r);
    filled = true;
  }
  return r;
}

std::string problemsOf(const SceneLoader& loader) {
  std::string out;
  for (const auto& p : loader.problems()) out += p.text() + "\n";
  return out;
}

class CartLevelFile : public ::testing::Test {
 protected:
  void SetUp() override {
    installPhysics(game.engine());
    Prefs::current().setInt("selectedLevel", 1);
    SceneLoader loader(everything(), FP_ASSETS_DIR, "scenes/CartTest.scene.json", {});
    loader.runToEnd();
    ASSERT_FALSE(loader.failed()) << problemsOf(loader);
    game.engine().installScene(loader.takeScene());
    level = game.engine().find("Levels/Level01", true);
    ASSERT_NE(level, nullptr);
    cart = level->find("miningCart")->getComponent<ObjectMovement>();
  }

  // Runs until the cart has stopped at the stones (at most `limit` seconds).
  void driveToTheStones(float limit = 8.0f) {
    for (float t = 0; t < limit && !cart->isStop; t += TestGame::kFrame) game.frames(1);
    ASSERT_TRUE(cart->isStop);
  }
  GameObject* at(const char* path) { return game.engine().find(path, true); }
  void click(const char* tool) {
    at((std::string("Levels/Level01/UI/Bubble1/Options/") + tool).c_str())->getComponent<Button>()->Click();
  }

  TestGame game;
  GameObject* level = nullptr;
  ObjectMovement* cart = nullptr;
};

TEST_F(CartLevelFile, CartStopsShortOfTheStonesAndAsksForATool) {
  game.run(1.6f);
  EXPECT_TRUE(at("Levels/Level01/UI/Bubble0")->activeSelf());
  EXPECT_TRUE(at("Main Camera")->getComponent<CameraFollow>()->enabled());
  driveToTheStones();
  const float cartFront = cart->transform().position().x + 1.6f;
  EXPECT_LT(cartFront, at("Levels/Level01/StonesPile")->transform().position().x - 1.2f);  // not touching
  EXPECT_TRUE(at("Canvas/Level1Tutorial")->activeSelf());
  EXPECT_TRUE(at("Levels/Level01/UI/Bubble1")->activeSelf());
  EXPECT_FALSE(at("Levels/Level01/UI/Bubble0")->activeSelf());  // its own timer took it away
  game.run(1.6f);
  EXPECT_FLOAT_EQ(at("Levels/Level01/UI/Bubble1")->transform().localScale().x, 1.0f);
}

TEST_F(CartLevelFile, DynamiteBlastsTheStonesAndTheCartDrivesOn) {
  driveToTheStones();
  click("Dynamite");
  EXPECT_FALSE(at("Levels/Level01/UI/Bubble1")->activeSelf());
  EXPECT_TRUE(at("Levels/Level01/Dynamite")->activeSelf());
  game.run(1.05f);
  EXPECT_TRUE(GameManager::_instance->isLevelComplete);
  EXPECT_TRUE(cart->isMoving);
  EXPECT_TRUE(at("Levels/Level01/Blast")->activeSelf());
  EXPECT_EQ(at("Levels/Level01/StonesPile")->getComponent<SpriteRenderer>()->color.a, 0.0f);
  game.run(1.0f + GameManager::kBeatSeconds);  // the win's slow-motion beat holds the blast a little longer
  EXPECT_FALSE(at("Levels/Level01/Blast")->activeSelf());
  EXPECT_FALSE(GameManager::_instance->isLevelFailed);
}

TEST_F(CartLevelFile, HammerDentsTheStonesAndLoses) {
  driveToTheStones();
  click("Hammer");
  EXPECT_TRUE(at("Levels/Level01/HammerProp")->activeSelf());
  EXPECT_FALSE(at("Levels/Level01/StonesPile")->activeSelf());
  click("Dynamite");  // the buttons no longer take touches, but a direct call still runs; the loss stands
  game.run(1.6f);
  EXPECT_TRUE(GameManager::_instance->isLevelFailed);
  EXPECT_TRUE(at("Canvas/FailedImg")->activeSelf());
}

TEST(SceneFiles, TheLevelPrefabAndThePropsSandboxLoadCleanly) {
  TestGame game;
  SceneLoader::Options prefab;
  prefab.kind = SceneLoader::Kind::Prefab;
  SceneLoader level(everything(), FP_ASSETS_DIR, "prefabs/levels/Level01.prefab.json", prefab);
  level.runToEnd();
  EXPECT_FALSE(level.failed()) << problemsOf(level);
  SceneLoader sandbox(everything(), FP_ASSETS_DIR, "scenes/PropsSandbox.scene.json", {});
  sandbox.runToEnd();
  ASSERT_FALSE(sandbox.failed()) << problemsOf(sandbox);
  game.engine().installScene(sandbox.takeScene());
  game.run(2.0f);
  EXPECT_NE(game.engine().find("Props/Rotating")->transform().localEulerAngles().z, 0.0f);
}

}  // namespace
}  // namespace fp::test
