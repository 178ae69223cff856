/*
 * Checks the liquid props one at a time on small hand-built scenes: the direction switch, the
 * rectangle filler, the spawner that Core starts, the gravity and compositing code of
 * LiquidManager, and the registration of the components. Each test creates its objects, sets their
 * public fields and then advances frames, since the components do their start-up work on the first
 * one. Tests whose balls move or whose gravity is read install physics first, and both ball tests
 * copy the same hidden template.
 */
#include <gtest/gtest.h>

#include "TestGame.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/SpriteRenderer.h"
#include "props/Core.h"
#include "props/DirectionChanger.h"
#include "props/LiquidGenarate.h"
#include "props/LiquidManager.h"
#include "props/LiquidSpawner.h"
#include "props/PropsComponents.h"
#include "puzzle/PuzzleComponents.h"

using namespace fp;
using fp::test::TestGame;

namespace {

// Calls the handler directly with a default event, so these tests need no camera, collider or
// input system.
void press(Component& c) { c.onPress(PointerEvent{}); }

TEST(DirectionChanger, FirstTapSelectsLeftThenTapsAlternateUntilLocked) {
  TestGame game;
  GameObject& o = game.create("Switch");
  auto& sw = o.addComponent<DirectionChanger>();
  sw.directionArrow = &o.createChild("Arrow");
  sw.openObjects = {&game.create("OpenWay")};
  sw.closeObjects = {&game.create("CloseWay")};
  press(sw);
  EXPECT_FALSE(sw.open) << "inactive until its first frame";
  game.frames(1);
  // Left goes with open and an arrow at 0 degrees, right with close and 180. The earlier ignored
  // press must not count, or this sequence would begin with right.
  for (bool left : {true, false, true}) {
    press(sw);
    EXPECT_EQ(sw.left, left);
    EXPECT_EQ(sw.right, !left);
    EXPECT_EQ(sw.open, left);
    EXPECT_EQ(sw.close, !left);
    EXPECT_EQ(sw.openObjects[0]->activeSelf(), left);
    EXPECT_EQ(sw.closeObjects[0]->activeSelf(), !left);
    const float z = sw.directionArrow->transform().localEulerAngles().z;
    EXPECT_NEAR(z, left ? 0.0f : 180.0f, 1e-3f);
  }
  // The third press left the switch on left; an unlocked fourth one would turn it right.
  sw.isActive = false;
  press(sw);
  EXPECT_TRUE(sw.left);
}

TEST(DirectionChanger, ArrowOffsetKeepsGrowingWhileItsRendererIsOff) {
  TestGame game;
  GameObject& o = game.create("Switch");
  auto& sw = o.addComponent<DirectionChanger>();
  GameObject& arrow = o.createChild("Arrow");
  auto& r = arrow.addComponent<SpriteRenderer>();
  // Adds a second material, so index 1 exists and index 0 can show that it stays still.
  r.materials.push_back(Material{});
  sw.directionArrow = &arrow;
  sw.materialIndex = 1;
  sw.uvAnimationRate = {2, 0};
  game.run(0.5f);
  // The offset is rate times time: 2 per second for 0.5 seconds gives 1.0, and the tolerance
  // allows for a frame more or less.
  EXPECT_NEAR(r.materials[1].getTextureOffset("_MainTex").x, 1.0f, 0.05f);
  EXPECT_EQ(r.materials[0].getTextureOffset("_MainTex").x, 0.0f) << "only the chosen material scrolls";
  r.setEnabled(false);
  game.run(0.5f);
  EXPECT_NEAR(r.materials[1].getTextureOffset("_MainTex").x, 1.0f, 0.05f);
  // With the renderer off the material keeps its 1.0 while uvOffset counts on to 2 * 1.0 = 2.0.
  // The next frame with the renderer on writes that value.
  EXPECT_NEAR(sw.uvOffset.x, 2.0f, 0.05f);
  r.setEnabled(true);
  game.frames(1);
  EXPECT_NEAR(r.materials[1].getTextureOffset("_MainTex").x, 2.0f, 0.05f) << "jumps to the grown value";
}

// The template is inactive, so it neither falls nor shows, and whoever copies it has to activate
// the copies. Layer, radius and the continuous flag are values the fill test looks for again on
// each copy.
GameObject& ballTemplate(TestGame& game) {
  GameObject& ball = game.create("Ball");
  ball.setLayer(4);
  ball.addComponent<SpriteRenderer>().sprite = "sprites/liquid_water.svg";
  auto& body = ball.addComponent<Rigidbody2D>();
  body.continuous = false;
  ball.addComponent<CircleCollider2D>().radius = 0.08f;
  ball.setActive(false);
  return ball;
}

TEST(LiquidGenarate, FillsItsRectangleWithCopiesOfTheBall) {
  // Zero is the edge case: it must give no children at all. Each pass has its own game, so no
  // balls carry over.
  for (int n : {0, 25}) {
    TestGame game;
    installPhysics(game.engine());
    GameObject& pose = game.create("Pose");
    // The rectangle is centred on this pose: width 2 around x = 2 gives 1 to 3, and height 1
    // around y = 5 gives 4.5 to 5.5. The lower limit below is 4.4 to leave room for the first
    // fall.
    pose.transform().setPosition({2, 5, 0});
    GameObject& gen = game.create("Liquid");
    auto& lg = gen.addComponent<LiquidGenarate>();
    lg._numLiquid = n;
    lg._width = 2;
    lg._height = 1;
    lg.liquidBall = &ballTemplate(game);
    lg.instancePose = &pose;
    game.frames(1);
    ASSERT_EQ(gen.childCount(), static_cast<size_t>(n));
    for (size_t i = 0; i < gen.childCount(); ++i) {
      GameObject& b = *gen.child(i);
      EXPECT_TRUE(b.activeSelf());
      EXPECT_EQ(b.layer(), 4);
      ASSERT_NE(b.getComponent<CircleCollider2D>(), nullptr);
      EXPECT_FLOAT_EQ(b.getComponent<CircleCollider2D>()->radius, 0.08f);
      EXPECT_FALSE(b.getComponent<Rigidbody2D>()->continuous);
      const glm::vec3 p = b.transform().position();
      EXPECT_GE(p.x, 1.0f - 1e-4f);
      EXPECT_LE(p.x, 3.0f + 1e-4f);
      EXPECT_GE(p.y, 4.4f) << "may have fallen a step";
      EXPECT_LE(p.y, 5.5f + 1e-4f);
    }
  }
}

TEST(Core, StartsTheLiquidSpawnerPouringDynamically) {
  TestGame game;
  installPhysics(game.engine());
  GameObject& nozzle = game.create("Nozzle");
  auto& spawner = nozzle.addComponent<LiquidSpawner>();
  spawner.liquidBall = &ballTemplate(game);
  spawner.rate = 60;
  spawner.maxBalls = 30;
  // Core is handed no reference to the spawner; it has to find the active one by itself.
  game.create("Core").addComponent<Core>();
  game.frames(1);
  EXPECT_TRUE(spawner.dynamic);
  EXPECT_TRUE(spawner.isSpawning());
  game.run(0.25f);
  // 60 balls a second for 0.25 seconds make 15; the margin of 2 covers the frame before and
  // rounding to whole frames.
  EXPECT_NEAR(spawner.spawnedCount(), 15, 2);
  // Without the limit 1.25 seconds would give about 75 balls. maxBalls stops it at 30 and ends the
  // spawning, and the copies are the nozzle's children.
  game.run(1.0f);
  EXPECT_EQ(spawner.spawnedCount(), 30);
  EXPECT_FALSE(spawner.isSpawning());
  EXPECT_EQ(nozzle.childCount(), 30u);
}

TEST(LiquidManager, RandomPhysicKeepsTheStrengthOfGravity) {
  TestGame game;
  installPhysics(game.engine());
  auto& lm = game.create("Main Camera").addComponent<LiquidManager>();
  Physics2D::setGravity({0, -9.8f});
  // Repeated because each call starts from the gravity the last one left: scaling by a direction
  // shorter than 1 would shrink it a little more each round.
  for (int i = 0; i < 5; ++i) {
    lm.RandomPhysic();
    EXPECT_NEAR(glm::length(Physics2D::gravity()), 9.8f, 1e-4f);
    EXPECT_LE(glm::length(lm.direction), 1.0f);
    // The dot product of two unit vectors is 1 when they point the same way, so gravity follows
    // the x and y of direction whatever its length.
    const glm::vec2 g = glm::normalize(Physics2D::gravity());
    const glm::vec2 d = glm::normalize(glm::vec2(lm.direction));
    EXPECT_NEAR(glm::dot(g, d), 1.0f, 1e-4f);
  }
}

TEST(LiquidManager, CompositingReturnsItsTemporaryTarget) {
  TestGame game;
  auto& lm = game.create("Main Camera").addComponent<LiquidManager>();
  lm._liquidCamera = &game.create("Liquid Camera").addComponent<Camera>();
  RenderTexture source(64, 64), destination(64, 64);
  // Compared with the count before the call, not with zero, so targets in use elsewhere do not
  // matter.
  const int before = RenderTexture::temporaryInUse();
  lm.onRenderImage(source, destination);
  EXPECT_EQ(RenderTexture::temporaryInUse(), before);
  // Nothing is left pointing at the pooled target, which the pool may hand on or free.
  EXPECT_EQ(lm._liquidCamera->targetTexture, nullptr);
  EXPECT_EQ(lm._material.getTexture("_LiquidTex"), nullptr);
  EXPECT_EQ(lm._material.getTexture("_MainTex"), nullptr);
}

// Each folder registers exactly its own classes: the liquid level's pieces come from two.
TEST(LiquidLevelComponents, EveryComponentIsRegisteredByItsFolder) {
  // Two fresh registries instead of the global one, so a name found in one can only have come from
  // that folder's function.
  ComponentRegistry puzzle, props;
  registerPuzzleComponents(puzzle);
  registerPropsComponents(props);
  for (const char* name : {"CharacterController", "SpiderController", "PullPin", "MovePinObject", "ValveOpen",
                           "PullPinObject", "AlphaMaskObject", "ObjectMaskScript"}) {
    EXPECT_NE(puzzle.find(name), nullptr) << name;
    EXPECT_EQ(props.find(name), nullptr) << name;
  }
  for (const char* name : {"DirectionChanger", "CameraShake", "LiquidManager", "LiquidGenarate", "LiquidSpawner", "Core"}) {
    EXPECT_NE(props.find(name), nullptr) << name;
    EXPECT_EQ(puzzle.find(name), nullptr) << name;
  }
  ComponentRegistry& r = puzzle;
  ASSERT_NE(r.find("PullPin"), nullptr);
  // Methods and fields are looked up by string, so the registered spelling counts,
  // "previousMakObject" included.
  EXPECT_NE(r.find("PullPin")->findMethod("CheckToOpenAfterFlow"), nullptr);
  EXPECT_NE(r.find("ObjectMaskScript")->findMethod("CheckObjectsToEnable"), nullptr);
  EXPECT_NE(r.find("AlphaMaskObject")->findField("previousMakObject"), nullptr);
}

}  // namespace
