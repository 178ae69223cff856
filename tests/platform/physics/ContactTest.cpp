#include <gtest/gtest.h>

#include "PhysicsTestKit.h"
#include "platform/physics/Physics2D.h"

namespace fp::test {
namespace {

TEST(Contact, FallingBallReachesBothHooksOnceWithTheOtherObject) {
  PhysicsGame game;
  GameObject& ground = game.box("track", {0, 0}, {10, 1});
  auto& groundEars = ground.addComponent<Recorder>();
  auto& groundEars2 = ground.addComponent<Recorder>();  // every component of the object hears it
  GameObject& stone = game.ball("stone", {0, 3});
  auto& stoneEars = stone.addComponent<Recorder>();

  game.run(2.0f);

  ASSERT_EQ(stoneEars.contacts.size(), 1u);
  ASSERT_EQ(groundEars.contacts.size(), 1u);
  EXPECT_EQ(groundEars2.contacts.size(), 1u);
  EXPECT_EQ(stoneEars.contacts[0].other, "track");
  EXPECT_EQ(groundEars.contacts[0].other, "stone");
  EXPECT_EQ(stoneEars.contacts[0].otherCollider, ground.getComponent<BoxCollider2D>());
  EXPECT_EQ(stoneEars.contacts[0].collider, stone.getComponent<CircleCollider2D>());
  // The normal points from the hearer towards the other; the point is on the ground's top.
  EXPECT_NEAR(stoneEars.contacts[0].normal.y, -1.0f, 1e-3f);
  EXPECT_NEAR(groundEars.contacts[0].normal.y, 1.0f, 1e-3f);
  EXPECT_NEAR(stoneEars.contacts[0].point.y, 0.5f, 0.05f);  // as first touched: a little deep
  EXPECT_TRUE(stoneEars.triggers.empty());
  // Resting on the ground, written back to the transform.
  EXPECT_NEAR(stone.transform().position().y, 0.75f, 0.02f);
  EXPECT_NEAR(stone.transform().position().x, 0.0f, 1e-3f);
}

TEST(Contact, TriggerEntryReachesOnTriggerAndDoesNotStopTheBody) {
  PhysicsGame game;
  GameObject& area = game.box("area", {0, 0}, {4, 1});
  area.getComponent<BoxCollider2D>()->isTrigger = true;
  auto& areaEars = area.addComponent<Recorder>();
  GameObject& ball = game.ball("ball", {0, 3});
  auto& ballEars = ball.addComponent<Recorder>();

  game.run(1.5f);

  ASSERT_EQ(areaEars.triggers.size(), 1u);
  ASSERT_EQ(ballEars.triggers.size(), 1u);
  EXPECT_EQ(areaEars.triggers[0].other, "ball");
  EXPECT_TRUE(areaEars.contacts.empty());
  EXPECT_TRUE(ballEars.contacts.empty());
  EXPECT_LT(ball.transform().position().y, -2.0f);
}

TEST(Contact, BallsInAMovedContainerRestOnItsFloorInWorldSpace) {
  // Liquid balls live under a container object; their poses are written in its space.
  PhysicsGame game;
  GameObject& container = game.create("container");
  container.transform().setPosition({5, 2, 0});
  container.transform().setLocalScale({2, 2, 1});
  game.box("floor", {5, 2}, {6, 0.5f});
  GameObject& ball = game.ball("ball", {5, 4}, 0.25f, &container);
  ball.transform().setPosition({5, 4, 0});
  ball.getComponent<CircleCollider2D>()->radius = 0.125f;  // 0.25 in the world

  game.run(2.0f);

  EXPECT_NEAR(ball.transform().position().x, 5.0f, 1e-3f);
  EXPECT_NEAR(ball.transform().position().y, 2.25f + 0.25f, 0.02f);
  EXPECT_NEAR(ball.transform().localPosition().y, 0.25f, 0.01f);
}

TEST(Contact, LayersThatDoNotCollidePassThrough) {
  PhysicsGame game;
  GameObject& ground = game.box("ground", {0, 0}, {10, 1});
  ground.setLayer(4);
  GameObject& ball = game.ball("ball", {0, 3});
  ball.setLayer(3);
  Physics2D::setLayerCollision(3, 4, false);
  EXPECT_FALSE(Physics2D::layersCollide(4, 3));
  EXPECT_TRUE(Physics2D::layersCollide(3, 3));

  game.run(1.5f);
  EXPECT_LT(ball.transform().position().y, -1.0f);

  // Switched back on, a body on another layer of the pair is stopped again.
  Physics2D::setLayerCollision(3, 4, true);
  GameObject& second = game.ball("second", {3, 3});
  second.setLayer(3);
  game.box("ground2", {3, 0}, {2, 1}).setLayer(4);
  game.run(1.5f);
  EXPECT_NEAR(second.transform().position().y, 0.75f, 0.02f);
}

TEST(Contact, GravityIsReadAndWritten) {
  PhysicsGame game;
  EXPECT_EQ(Physics2D::gravity(), glm::vec2(0, -9.8f));
  Physics2D::setGravity({9.8f, 0});
  EXPECT_EQ(Physics2D::gravity(), glm::vec2(9.8f, 0));
  GameObject& ball = game.ball("ball", {0, 0});
  game.run(1.0f);
  // About half of g t^2 along +x, nothing along y.
  EXPECT_NEAR(ball.transform().position().x, 4.9f, 0.3f);
  EXPECT_NEAR(ball.transform().position().y, 0.0f, 1e-4f);
}

TEST(Contact, ContinuousBodyDoesNotPassThroughAThinPin) {
  // 20 units/s against a pin 0.06 thick: a step moves the ball further than the pin and its
  // radius together.
  for (bool continuous : {true, false}) {
    SCOPED_TRACE(continuous ? "continuous" : "discrete");
    PhysicsGame game;
    Physics2D::setGravity({0, 0});
    game.box("pin", {0, 0}, {4, 0.06f});
    GameObject& ball = game.ball("ball", {0.3f, 3}, 0.05f);
    auto* rb = ball.getComponent<Rigidbody2D>();
    rb->continuous = continuous;
    rb->setVelocity({0, -20});
    game.run(1.0f);
    // The discrete ball shows the set-up really tunnels.
    if (continuous)
      EXPECT_GT(ball.transform().position().y, 0.0f);
    else
      EXPECT_LT(ball.transform().position().y, 0.0f);
  }
}

}  // namespace
}  // namespace fp::test
