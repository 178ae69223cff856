// Rules of the 2D world that the levels were made with and that Box2D 3.1 does not keep by
// itself; the wrapper keeps them. Each case says what 3.1 alone would do.
#include <cmath>
#include <functional>
#include <limits>

#include <gtest/gtest.h>

#include "PhysicsTestKit.h"
#include "platform/physics/Physics2D.h"

namespace fp::test {
namespace {

// A ball left to fall asleep on a shelf; true once Box2D has put it to sleep.
bool sleepOn(PhysicsGame& game, GameObject& ball) {
  game.run(3.0f);
  return !ball.getComponent<Rigidbody2D>()->isAwake();
}

struct ShelfCase {
  const char* name;
  BodyType2D shelf;
  glm::vec2 step;  // moved by this each frame, for 30 frames
};

class ShelfMoves : public ::testing::TestWithParam<ShelfCase> {};

// 3.1 moves a body set by code without waking what sleeps on it: the ball would hang in the air
// where a pin (kinematic) or a wall (static) was.
TEST_P(ShelfMoves, ASleepingBallWakesAndFallsWhenItsShelfGoes) {
  PhysicsGame game;
  GameObject& shelf = game.box("shelf", {0, 0}, {2, 0.2f});
  if (GetParam().shelf == BodyType2D::Kinematic)
    shelf.addComponent<Rigidbody2D>().bodyType = BodyType2D::Kinematic;
  GameObject& ball = game.ball("ball", {0, 0.4f});
  ASSERT_TRUE(sleepOn(game, ball));
  const float rested = ball.transform().position().y;
  for (int i = 0; i < 30; ++i) {
    shelf.transform().translate({GetParam().step, 0});
    game.frames(1);
  }
  game.run(0.5f);
  EXPECT_LT(ball.transform().position().y, rested - 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Shelves, ShelfMoves,
                         ::testing::Values(ShelfCase{"staticSlidAside", BodyType2D::Static, {0.2f, 0}},
                                           ShelfCase{"pinPulledAside", BodyType2D::Kinematic, {0.2f, 0}},
                                           ShelfCase{"pinLowered", BodyType2D::Kinematic, {0, -0.1f}}),
                         [](const auto& info) { return std::string(info.param.name); });

// The ray from below meets the bar where its transform puts it: at y = x tan(a) - h / cos(a).
float barHeightAt(float x, float degrees, float halfThickness) {
  const float a = glm::radians(degrees);
  return x * std::tan(a) - halfThickness / std::cos(a);
}

struct TurnCase {
  const char* name;
  float degreesPerFrame;
  int frames;
};

class KinematicTurn : public ::testing::TestWithParam<TurnCase> {};

// 3.1 damps kinematic bodies and integrates a turn approximately: a turning valve would lag
// behind its picture. It is put where its transform says after every step.
TEST_P(KinematicTurn, ATurningBarIsWhereItsTransformSaysAfterEveryStep) {
  PhysicsGame game;
  GameObject& bar = game.kinematicBox("valve", {0, 0}, {4, 0.1f});
  game.frames(1);
  float degrees = 0;
  for (int i = 0; i < GetParam().frames; ++i) {
    degrees += GetParam().degreesPerFrame;
    bar.transform().setEulerAngles({0, 0, degrees});
    game.engine().runFrames(1, 0.02f);  // one physics step a frame
    const RaycastHit2D hit = Physics2D::raycast({0.5f, -3}, {0, 1}, 10);
    ASSERT_TRUE(hit) << "step " << i;
    EXPECT_NEAR(hit.point.y, barHeightAt(0.5f, degrees, 0.05f), 1e-4f) << "step " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(Turns, KinematicTurn,
                         ::testing::Values(TurnCase{"valveTween", 2.0f, 30},  // 60 degrees in half a second
                                           TurnCase{"fastFlip", 35.0f, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

// 3.1's sensors see every body: a trigger area on a static object would report the walls it
// overlaps, and a trigger pin would report a wall twice (its sensor event and the kinematic
// pass). As with 2.4, a pair reports once and only if one of the two can move.
TEST(Triggers, ReportAsTheyDidWith24) {
  PhysicsGame game;
  GameObject& area = game.box("area", {0, 0}, {2, 2});
  area.getComponent<BoxCollider2D>()->isTrigger = true;
  auto& areaEars = area.addComponent<Recorder>();
  game.box("wall", {0, 0}, {4, 0.2f});  // static, across the area
  GameObject& pin = game.kinematicBox("pin", {4, 0}, {0.1f, 1});
  pin.getComponent<BoxCollider2D>()->isTrigger = true;
  auto& pinEars = pin.addComponent<Recorder>();
  game.run(0.5f);
  EXPECT_TRUE(areaEars.triggers.empty());

  // The trigger pin slides across the wall into the area and stays there.
  for (int i = 0; i < 35; ++i) {
    pin.transform().translate({-0.1f, 0, 0});
    game.frames(1);
  }
  game.run(0.5f);
  ASSERT_EQ(pinEars.triggers.size(), 2u);
  EXPECT_EQ(pinEars.triggers[0].other, "wall");
  EXPECT_EQ(pinEars.triggers[1].other, "area");
  ASSERT_EQ(areaEars.triggers.size(), 1u);

  // A falling ball enters the area once and lands on the wall; a falling trigger ball passes
  // through, meeting the area (trigger meets trigger) and the wall once each.
  GameObject& ball = game.ball("ball", {-0.7f, 4}, 0.2f);
  GameObject& ghost = game.ball("ghost", {-0.1f, 4}, 0.2f);
  ghost.getComponent<CircleCollider2D>()->isTrigger = true;
  auto& ghostEars = ghost.addComponent<Recorder>();
  game.run(1.5f);
  ASSERT_EQ(areaEars.triggers.size(), 3u);
  EXPECT_TRUE(areaEars.triggers[1].other == "ball" || areaEars.triggers[2].other == "ball");
  EXPECT_TRUE(areaEars.triggers[1].other == "ghost" || areaEars.triggers[2].other == "ghost");
  ASSERT_EQ(ghostEars.triggers.size(), 2u);
  EXPECT_NE(ghostEars.triggers[0].other, ghostEars.triggers[1].other);
  EXPECT_NEAR(ball.transform().position().y, 0.3f, 0.02f);
  EXPECT_LT(ghost.transform().position().y, -2.0f);
}

// 3.1 lets a body fly at 400 m/s (100 units/s); the levels were made with 2.4's cap of 2 m a
// step, 25 units/s at the engine's step.
TEST(Speed, ABodyFliesNoFasterThan25UnitsASecond) {
  PhysicsGame game;
  Physics2D::setGravity({0, 0});
  GameObject& stone = game.ball("stone", {0, 0});
  stone.getComponent<Rigidbody2D>()->setVelocity({60, 0});
  game.run(1.0f);
  EXPECT_NEAR(stone.transform().position().x, 25.0f, 0.6f);
  EXPECT_NEAR(stone.getComponent<Rigidbody2D>()->velocity().x, 25.0f, 0.01f);
}

// 3.1 drops every contact of a shape whose filter changes: a layer switched off elsewhere would
// make a ball resting on the ground report the ground again.
TEST(Layers, ChangingTheMatrixDoesNotReportRestingContactsAgain) {
  PhysicsGame game;
  game.box("ground", {0, 0}, {10, 1});
  GameObject& ball = game.ball("ball", {0, 1});
  ball.setLayer(3);
  auto& ears = ball.addComponent<Recorder>();
  game.run(1.0f);
  ASSERT_EQ(ears.contacts.size(), 1u);
  Physics2D::setLayerCollision(3, 5, false);
  game.run(0.5f);
  EXPECT_EQ(ears.contacts.size(), 1u);
  EXPECT_NEAR(ball.transform().position().y, 0.75f, 0.02f);
  // Switching off the ground's own pair lets the ball fall.
  Physics2D::setLayerCollision(3, 0, false);
  game.run(0.5f);
  EXPECT_LT(ball.transform().position().y, 0.0f);
}

}  // namespace
}  // namespace fp::test

namespace fp::test {
namespace {

// Values that reach the world from code, past what the loader checks (a sum of placements, a
// field set later): Box2D 3.1 asserts on each of them (or, without asserts, runs on with a shape
// out of range). The wrapper refuses the one collider or body with a line naming it, and the rest
// of the world goes on.
TEST(OutOfRange, TheWorldRefusesWhatItCannotTakeWithALine) {
  const struct {
    const char* name;
    std::function<GameObject&(PhysicsGame&)> make;
  } cases[] = {
      {"negative friction", [](PhysicsGame& g) -> GameObject& {
         GameObject& o = g.box("odd", {0, 5}, {1, 1});
         o.getComponent<BoxCollider2D>()->friction = -1;
         return o;
       }},
      {"restitution of a million", [](PhysicsGame& g) -> GameObject& {
         GameObject& o = g.ball("odd", {0, 5});
         o.getComponent<CircleCollider2D>()->restitution = 1e6f;
         return o;
       }},
      {"negative density", [](PhysicsGame& g) -> GameObject& {
         GameObject& o = g.ball("odd", {0, 5});
         o.getComponent<CircleCollider2D>()->density = -3;
         return o;
       }},
      {"a ball a million units away", [](PhysicsGame& g) -> GameObject& { return g.ball("odd", {-1e6f, 3}); }},
      {"a ball at no number", [](PhysicsGame& g) -> GameObject& { return g.ball("odd", {std::nanf(""), 3}); }},
      {"a huge circle", [](PhysicsGame& g) -> GameObject& { return g.ball("odd", {0, 5}, 3e4f); }},
      {"a box scaled past the edge", [](PhysicsGame& g) -> GameObject& {
         GameObject& o = g.box("odd", {0, 5}, {1, 1});
         o.transform().setLocalScale({1e5f, 1, 1});
         return o;
       }},
      {"negative damping", [](PhysicsGame& g) -> GameObject& {
         GameObject& o = g.ball("odd", {0, 5});
         o.getComponent<Rigidbody2D>()->linearDamping = -1;
         return o;
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PhysicsGame game;
    game.box("ground", {0, 0}, {20, 1});
    GameObject& sound = game.ball("sound", {3, 5});
    GameObject& odd = c.make(game);
    game.run(0.5f);
    EXPECT_TRUE(game.log.contains("physics: ")) << "no line for " << c.name;
    EXPECT_TRUE(game.log.contains("'odd'")) << "the line names no object";
    for (Collider2D* col : odd.getComponents<Collider2D>()) EXPECT_FALSE(col->overlapPoint(glm::vec2(odd.transform().position())));
    // The sound ball fell as it would alone.
    EXPECT_LT(sound.transform().position().y, 5.0f - 0.5f);
  }
}

// A body moved or shown by code where the world cannot hold it leaves the simulation with a line,
// and queries far outside answer nothing.
TEST(OutOfRange, BodiesPutPastTheEdgeLeaveTheSimulation) {
  PhysicsGame game;
  game.box("ground", {0, 0}, {20, 1});
  GameObject& bar = game.kinematicBox("bar", {0, 3}, {2, 0.5f});
  GameObject& ball = game.ball("ball", {4, 3});
  game.run(0.1f);
  bar.transform().setPosition({2e6f, 3, 0});
  ball.setActive(false);
  game.run(0.1f);
  ball.transform().setPosition({0, -5e5f, 0});
  ball.setActive(true);
  game.run(0.1f);
  EXPECT_FALSE(bar.getComponent<Rigidbody2D>()->simulated());
  EXPECT_FALSE(ball.getComponent<Rigidbody2D>()->simulated());
  EXPECT_TRUE(game.log.contains("'bar'"));
  EXPECT_TRUE(game.log.contains("'ball'"));
  // Back inside, the bar comes back.
  bar.transform().setPosition({0, 3, 0});
  game.run(0.1f);
  EXPECT_TRUE(bar.getComponent<Rigidbody2D>()->simulated());
  // A body that flies out by itself leaves at the edge.
  Physics2D::setGravity({0, 0});
  GameObject& stray = game.ball("stray", {9995, 0});
  game.run(0.05f);
  stray.getComponent<Rigidbody2D>()->setVelocity({25, 0});
  game.run(0.5f);
  EXPECT_FALSE(stray.getComponent<Rigidbody2D>()->simulated());
  EXPECT_TRUE(game.log.contains("physics: 'stray' is left out of the simulation: it stands at (1000"));
  EXPECT_LT(stray.transform().position().x, 10001.0f);
  EXPECT_TRUE(Physics2D::overlapPoint({1e30f, -1e30f}).empty());
  EXPECT_TRUE(Physics2D::overlapPoint({std::nanf(""), 0}).empty());
  EXPECT_FALSE(Physics2D::raycast({1e38f, 0}, {-1, 0}, 1e38f));
  EXPECT_FALSE(Physics2D::raycast({0, 10}, {0, -1}, std::numeric_limits<float>::infinity()));
}

}  // namespace
}  // namespace fp::test
