/*
 * Follows physics bodies through hiding, showing, moving, reparenting of colliders and
 * destruction. The tests change game objects, run frames or seconds of game time, then compare
 * transforms and raycasts with where the body should be. Some raycasts come straight after a
 * change with no frame between, so they also check that the world is already up to date at that
 * moment.
 */
#include <gtest/gtest.h>

#include "PhysicsTestKit.h"
#include "platform/physics/Physics2D.h"

namespace fp::test {
namespace {

TEST(BodyLife, HiddenBodyLeavesTheWorldAndComesBackWhereItIsWhenShown) {
  PhysicsGame game;
  GameObject& shelf = game.box("shelf", {0, 0}, {4, 0.5f});
  GameObject& ball = game.ball("ball", {0, 2});
  game.run(1.0f);
  // Resting height is half the shelf's thickness plus the default ball radius: 0.25 + 0.25 = 0.5.
  ASSERT_NEAR(ball.transform().position().y, 0.5f, 0.02f);

  shelf.setActive(false);
  // The ball still lies on this ray, so the check is that the shelf is not what was hit, rather
  // than that nothing was.
  EXPECT_FALSE(Physics2D::raycast({0, -5}, {0, 1}, 20).object == &shelf);
  game.run(0.5f);
  EXPECT_LT(ball.transform().position().y, -0.5f);

  // Moved while hidden: it is back at its new place.
  shelf.transform().setPosition({0, -6, 0});
  shelf.setActive(true);
  EXPECT_EQ(Physics2D::raycast({0, -10}, {0, 1}, 20).object, &shelf);
  game.run(2.0f);
  // The shelf now lies at -6, so the ball settles at -6 + 0.25 + 0.25 = -5.5.
  EXPECT_NEAR(ball.transform().position().y, -5.5f, 0.02f);
}

TEST(BodyLife, HidingAParentTakesTheBodyOutAndItsRigidbodySaysSo) {
  PhysicsGame game;
  GameObject& level = game.create("level");
  GameObject& ball = game.ball("ball", {0, 0}, 0.25f, &level);
  game.frames(2);
  auto* rb = ball.getComponent<Rigidbody2D>();
  EXPECT_TRUE(rb->simulated());
  const float y = ball.transform().position().y;
  level.setActive(false);
  EXPECT_FALSE(rb->simulated());
  game.run(0.5f);
  EXPECT_EQ(ball.transform().position().y, y);  // frozen while hidden
  level.setActive(true);
  EXPECT_TRUE(rb->simulated());
  game.run(0.2f);
  EXPECT_LT(ball.transform().position().y, y);
}

// Box2D 3.1 drops the velocity of a body taken out of the world; 2.4 kept it.
TEST(BodyLife, ABodyHiddenInFlightGoesOnAtItsSpeedWhenShown) {
  PhysicsGame game;
  // Without gravity the speed can change only through the hiding itself.
  Physics2D::setGravity({0, 0});
  GameObject& stone = game.ball("stone", {0, 0});
  auto* rb = stone.getComponent<Rigidbody2D>();
  rb->setVelocity({3, 0});
  game.run(0.5f);
  stone.setActive(false);
  game.run(0.5f);
  stone.setActive(true);
  game.run(0.5f);
  EXPECT_NEAR(rb->velocity().x, 3.0f, 1e-4f);
  // Two visible half seconds at 3 units/s give 3 units; the hidden half second must add nothing.
  // Had it counted, x would be about 4.5.
  EXPECT_NEAR(stone.transform().position().x, 3.0f, 0.11f);  // a second of flight in all
}

TEST(BodyLife, ObjectsCreatedHiddenJoinDisabled) {
  PhysicsGame game;
  GameObject& level = game.create("level");
  level.setActive(false);
  game.box("pin", {0, 2}, {1, 1}, &level).transform().setPosition({0, 2, 0});
  // No frame runs between these two identical raycasts, so showing the parent must by itself bring
  // the pin into the world.
  EXPECT_FALSE(Physics2D::raycast({0, 0}, {0, 1}, 5));
  level.setActive(true);
  EXPECT_TRUE(Physics2D::raycast({0, 0}, {0, 1}, 5));
}

TEST(BodyLife, DestroyedObjectsLeaveAtTheEndOfTheFrame) {
  PhysicsGame game;
  GameObject& pin = game.box("pin", {0, 2}, {1, 1});
  game.frames(1);
  const int bodies = Physics2D::bodyCount();
  game.engine().destroy(pin);
  game.frames(1);
  EXPECT_EQ(Physics2D::bodyCount(), bodies - 1);
  EXPECT_FALSE(Physics2D::raycast({0, 0}, {0, 1}, 5));
}

TEST(BodyLife, CodeTeleportsADynamicBody) {
  PhysicsGame game;
  GameObject& ball = game.ball("ball", {0, 0});
  game.run(0.3f);
  ball.transform().setPosition({10, 10, 0});
  game.frames(1);
  EXPECT_NEAR(ball.transform().position().x, 10.0f, 1e-3f);
  // Gravity still acts during the frame that is run, so y gets a wider tolerance than x.
  EXPECT_NEAR(ball.transform().position().y, 10.0f, 0.1f);
}

TEST(BodyLife, ChildCollidersJoinTheParentBodyEvenWhenAddedFirst) {
  PhysicsGame game;
  game.box("ground", {0, 0}, {10, 1});
  GameObject& cart = game.create("cart");
  cart.transform().setPosition({0, 3, 0});
  GameObject& wheel = game.create("wheel", &cart);
  // The wheel's underside is 0.5 + 0.25 = 0.75 below the cart's origin. On ground whose top is at
  // 0.5 the cart therefore stops near 1.25, under the 1.5 checked below.
  wheel.transform().setLocalPosition({0.5f, -0.5f, 0});
  wheel.addComponent<BoxCollider2D>().size = {0.5f, 0.5f};
  game.frames(1);  // the wheel makes a static body of its own...
  cart.addComponent<Rigidbody2D>();  // ...until a body comes above it
  auto& cartEars = cart.addComponent<Recorder>();
  game.run(2.0f);
  // The whole cart fell and the wheel's contact reached the body's object.
  EXPECT_LT(cart.transform().position().y, 1.5f);
  ASSERT_FALSE(cartEars.contacts.empty());
  EXPECT_EQ(cartEars.contacts[0].other, "ground");
}

TEST(BodyLife, ManyBallsSpawnedInALoopAllSimulate) {
  PhysicsGame game;
  game.box("floor", {5, 0}, {12, 1});
  GameObject& pool = game.create("pool");
  // Twenty rows of fifty balls, 0.2 apart. With a diameter of 0.16 they start without overlapping,
  // and x runs from 0 to 9.8, inside the floor's -1 to 11.
  for (int i = 0; i < 1000; ++i) {
    GameObject& b = game.create("ball", &pool);
    b.transform().setPosition({0.2f * (i % 50), 1 + 0.2f * (i / 50), 0});
    b.addComponent<Rigidbody2D>().continuous = false;
    b.addComponent<CircleCollider2D>().radius = 0.08f;
  }
  game.frames(1);
  // One body for each ball and one for the floor; the pool has no collider or rigidbody and adds
  // none.
  EXPECT_EQ(Physics2D::bodyCount(), 1001);
  game.run(0.5f);
  // Child 999 is in row 19, so it started at 1 + 3.8 = 4.8.
  EXPECT_LT(pool.child(999)->transform().position().y, 1 + 0.2f * 19);
}

TEST(BodyLife, ChangedSettingsReachTheBodyThroughApplySettings) {
  PhysicsGame game;
  GameObject& stone = game.ball("stone", {0, 5});
  auto* rb = stone.getComponent<Rigidbody2D>();
  game.run(0.3f);
  ASSERT_LT(stone.transform().position().y, 5.0f);
  // Caught by a hand: kinematic from now on, it follows its transform and no longer falls.
  rb->bodyType = BodyType2D::Kinematic;
  // The field alone does not alter a body that is already running, so this must come before the
  // move below.
  rb->applySettings();
  stone.transform().setPosition({2, 4, 0});
  game.run(0.5f);
  // Half a second of free fall would take it about 1.2 units lower, so the tight tolerance shows
  // that gravity no longer acts.
  EXPECT_NEAR(stone.transform().position().y, 4.0f, 1e-5f);
  // The shape followed as well: the ray from y 0 meets the ball's underside at 4 - 0.25 = 3.75.
  EXPECT_NEAR(Physics2D::raycast({2, 0}, {0, 1}, 10).distance, 3.75f, 0.02f);
}

}  // namespace
}  // namespace fp::test
