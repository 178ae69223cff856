// Cart level 1 and the props sandbox as the game loads them from their files.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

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

// One registry serves every test in the program. The flag keeps the components from being
// registered a second time, and the static outlives the loaders that are given a reference to it.
ComponentRegistry& everything() {
  static ComponentRegistry r;
  static bool filled = false;
  if (!filled) {
    app::registerAllComponents(r);
    filled = true;
  }
  return r;
}

// Joins the loader's problems, one to a line, so that a failed load says in the test output what
// was wrong with the file.
std::string problemsOf(const SceneLoader& loader) {
  std::string out;
  for (const auto& p : loader.problems()) out += p.text() + "\n";
  return out;
}

// Loads the real scene afresh for each test. Physics and the stored level are in place before the
// scene is installed, and the pointers are looked up only after that. A failed ASSERT in SetUp
// makes googletest skip the test body, so the tests can use `level` and `cart` without checking
// them.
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
    // Steps one frame at a time and ends on the frame in which the cart stops, so the times in the
    // tests count from the stop. The limit keeps a cart that never stops from hanging the run.
    for (float t = 0; t < limit && !cart->isStop; t += TestGame::kFrame) game.frames(1);
    ASSERT_TRUE(cart->isStop);
  }
  // Passes `true` because the tests also ask for objects that are switched off at the time, such
  // as the stones after a hammer blow.
  GameObject* at(const char* path) { return game.engine().find(path, true); }
  void click(const char* tool) {
    // The temporary string lives until the end of the full expression, so the pointer from c_str()
    // is still valid while at() searches.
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
  // The front is taken as 1.6 ahead of the cart's origin and the pile's near edge as 1.2 before
  // its centre, so the two origins must be more than 2.8 apart.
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
  // The blasted stones are judged by the alpha of their sprite; the hammer's way of removing them,
  // in the next test, is seen in activeSelf instead.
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

// A wrong tool acts before the loss, reported 1.5 s after the press as before: the hammer winds up,
// strikes and bounces off back towards the cart, landing clear of the rock; the shovel scrapes to
// and fro at the rock face and stays there.
TEST_F(CartLevelFile, AWrongHammerBouncesOffTheRock) {
  driveToTheStones();
  click("Hammer");
  GameObject* tool = at("Levels/Level01/HammerProp/Tool");
  // The rest pose is read after the click but before any frame has run, so the movements below are
  // measured from where the tool appears.
  const glm::vec3 rest = tool->transform().localPosition();
  const float restTurn = tool->transform().localEulerAngles().z;
  float highest = 0, mostTurned = 0;
  for (int i = 0; i < 100; ++i) {  // 100 frames: past the loss at 1.5 s
    game.frames(1);
    highest = std::max(highest, tool->transform().localPosition().y - rest.y);
    // Brings the turn into the range -180 to 180, so that a small backward swing does not read as
    // nearly a full circle. From a rest at 0, an angle of 350 gives 890, then 170 after fmod, then
    // -10. Adding 540 instead of 180 keeps the sum positive, because fmod keeps the sign of its
    // first argument.
    const float turn = std::fmod(tool->transform().localEulerAngles().z - restTurn + 540.0f, 360.0f) - 180.0f;
    mostTurned = std::max(mostTurned, std::abs(turn));
  }
  EXPECT_GT(mostTurned, 60.0f) << "the hammer swings";
  EXPECT_GT(highest, 0.6f) << "it bounces up";
  // Unlike the two maxima, this uses the position after the last frame: the hammer must come to
  // lie there, not just pass by.
  EXPECT_LT(tool->transform().localPosition().x - rest.x, -1.0f) << "it lands away from the rock, on the cart's side";
  EXPECT_TRUE(GameManager::_instance->isLevelFailed);
}

TEST_F(CartLevelFile, AWrongShovelScrapesAtTheRock) {
  driveToTheStones();
  click("Shovel");
  GameObject* tool = at("Levels/Level01/ShovelProp/Tool");
  const glm::vec3 rest = tool->transform().localPosition();
  int reversals = 0;
  float lastX = rest.x, lastDir = 0, furthest = 0;
  for (int i = 0; i < 100; ++i) {
    game.frames(1);
    const float x = tool->transform().localPosition().x;
    furthest = std::max(furthest, glm::length(tool->transform().localPosition() - rest));
    // Pauses between strokes, with steps of 0.0001 or less, are left out and do not clear the
    // direction, so a stroke resumed the same way is no reversal. A `lastDir` of 0 means that
    // nothing has moved yet, and the first movement is not counted either.
    if (const float dx = x - lastX; std::abs(dx) > 1e-4f) {
      const float dir = dx > 0 ? 1.0f : -1.0f;
      if (lastDir != 0 && dir != lastDir) ++reversals;
      lastDir = dir;
    }
    lastX = x;
  }
  // Three strokes to and fro are six legs, with five changes of direction between them.
  EXPECT_GE(reversals, 5) << "three strokes to and fro";
  EXPECT_GT(furthest, 0.3f);
  EXPECT_LT(furthest, 0.7f) << "it stays at the rock";
  EXPECT_TRUE(GameManager::_instance->isLevelFailed);
}

TEST(SceneFiles, TheLevelPrefabAndThePropsSandboxLoadCleanly) {
  TestGame game;
  SceneLoader::Options prefab;
  prefab.kind = SceneLoader::Kind::Prefab;
  SceneLoader level(everything(), FP_ASSETS_DIR, "prefabs/levels/Level01.prefab.json", prefab);
  level.runToEnd();
  // EXPECT here lets the sandbox be tried even if the prefab fails. The sandbox needs ASSERT,
  // since its scene is taken from the loader and run next.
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
