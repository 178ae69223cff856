/*
 * Asks the physics world questions by ray and by point, and checks which collider shapes can hold
 * up a ball. The ray tests share two boxes stacked along y, so hitting the near or the far one
 * shows which filter was at work. The shape tests drop a ball instead and read its resting height,
 * or see it fall through where no shape could be made.
 */
#include <gtest/gtest.h>

#include "PhysicsTestKit.h"
#include "platform/log/Log.h"
#include "platform/physics/EdgeCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/PolygonCollider2D.h"

namespace fp::test {
namespace {

// The boxes span y 2.9 to 3.1 and 5.9 to 6.1. The game must be declared before them, since members
// are initialised in order and both are built from it.
class Raycast2D : public ::testing::Test {
 protected:
  Raycast2D() {
    near_.setTag("pin");
    far_.setTag("wall");
    far_.setLayer(5);
  }
  PhysicsGame game;
  GameObject& near_ = game.box("near", {0, 3}, {2, 0.2f});
  GameObject& far_ = game.box("far", {0, 6}, {2, 0.2f});
};

TEST_F(Raycast2D, ReturnsTheNearestColliderWithItsTagPointNormalAndDistance) {
  RaycastHit2D hit = Physics2D::raycast({0, 0}, {0, 1}, 10);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.object, &near_);
  EXPECT_EQ(hit.tag(), "pin");
  EXPECT_EQ(hit.collider, near_.getComponent<BoxCollider2D>());
  EXPECT_NEAR(hit.distance, 2.9f, 0.02f);  // Box2D's polygon skin is a few thousandths
  EXPECT_NEAR(hit.point.y, 2.9f, 0.02f);
  EXPECT_NEAR(hit.normal.y, -1.0f, 1e-4f);
}

TEST_F(Raycast2D, LengthMaskTriggersAndDirectionDecideWhatIsHit) {
  EXPECT_FALSE(Physics2D::raycast({0, 0}, {0, 1}, 2.5f));           // too short
  EXPECT_FALSE(Physics2D::raycast({0, 0}, {0, -1}, 10));            // the other way
  EXPECT_EQ(Physics2D::raycast({0, 0}, {0, 7}, 10).object, &near_);  // direction need not be unit
  // The mask has just the bit of layer 5, which the fixture gave to the far box, so the nearer one
  // is skipped.
  EXPECT_EQ(Physics2D::raycast({0, 0}, {0, 1}, 10, 1u << 5).object, &far_);
  near_.getComponent<BoxCollider2D>()->isTrigger = true;
  // The raycasts above already met this collider as a solid, so the changed flag has to be passed
  // on to the existing shape.
  near_.getComponent<BoxCollider2D>()->refresh();
  EXPECT_EQ(Physics2D::raycast({0, 0}, {0, 1}, 10).object, &near_);
  EXPECT_EQ(Physics2D::raycast({0, 0}, {0, 1}, 10, Physics2D::kAllLayers, false).object, &far_);
  // From inside a collider the ray finds the next one.
  EXPECT_EQ(Physics2D::raycast({0, 3}, {0, 1}, 10).object, &far_);
  // A zero direction cannot be made into a unit vector; it counts as a miss.
  EXPECT_FALSE(Physics2D::raycast({0, 0}, {0, 0}, 10));
}

TEST_F(Raycast2D, MovedColliderIsFoundWhereItIsNow) {
  game.frames(1);
  near_.transform().setPosition({5, 3, 0});
  game.frames(2);
  // The near box now covers x 4 to 6, so the ray at x 0 passes it and reaches the far one.
  EXPECT_EQ(Physics2D::raycast({0, 0}, {0, 1}, 10).object, &far_);
  EXPECT_EQ(Physics2D::raycast({5, 0}, {0, 1}, 10).object, &near_);
}

// Each outline is laid out so that its top at x 0 is at y 0.5. A ball of radius 0.25 then rests at
// 0.75 in all four cases, and one check serves them all.
TEST(Shapes, PolygonEdgeAndScaledShapesStopABall) {
  struct Case {
    const char* name;
    std::function<void(GameObject&)> add;
  };
  const std::vector<Case> cases = {
      {"polygon", [](GameObject& o) { o.addComponent<PolygonCollider2D>().points = {{-2, -0.5f}, {2, -0.5f}, {0, 0.5f}}; }},
      // clockwise on purpose: edges collide from both sides
      {"edge", [](GameObject& o) { o.addComponent<EdgeCollider2D>().points = {{2, 0.5f}, {-2, 0.5f}}; }},
      {"scaled box", [](GameObject& o) {
         // The scale applies to the collider: a height of 0.5 times 2 is 1, which puts the top at
         // 0.5.
         o.transform().setLocalScale({4, 2, 1});
         o.addComponent<BoxCollider2D>().size = {1, 0.5f};
       }},
      {"offset box", [](GameObject& o) {
         auto& b = o.addComponent<BoxCollider2D>();
         b.size = {4, 1};
         b.offset = {0, -0.5f};
         // The offset leaves the box's top at the object's origin, so the object is raised by 0.5
         // to match the other cases.
         o.transform().translate({0, 0.5f, 0});
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PhysicsGame game;
    GameObject& ground = game.create("ground");
    c.add(ground);
    // Dropped exactly above x 0, where the polygon has its tip.
    GameObject& ball = game.ball("ball", {0, 3});
    game.run(2.0f);
    EXPECT_NEAR(ball.transform().position().y, 0.75f, 0.03f);
  }
}

TEST(Shapes, DegenerateOutlinesAreLoggedAndMakeNoShape) {
  PhysicsGame game;
  GameObject& flat = game.create("flat");
  // Three points on one line enclose no area, so there is no polygon to build.
  flat.addComponent<PolygonCollider2D>().points = {{0, 0}, {1, 0}, {2, 0}};
  GameObject& dot = game.create("dot");
  dot.addComponent<EdgeCollider2D>().points = {{1, 1}};
  GameObject& ball = game.ball("ball", {0.5f, 3});
  game.run(1.0f);
  EXPECT_TRUE(game.log.contains("no usable convex outline"));
  EXPECT_TRUE(game.log.contains("needs two distinct points"));
  // The ball starts above the flat outline, between its x 0 and 2, so a shape made from it would
  // have been in the way. Free fall for a second covers about 4.9 units, well past y 0 from a
  // start at 3.
  EXPECT_LT(ball.transform().position().y, 0.0f);
}

TEST(Shapes, OverlapPointFindsTriggersAndSolidsOnTheMask) {
  PhysicsGame game;
  GameObject& a = game.box("a", {0, 0}, {2, 2});
  GameObject& b = game.box("b", {0.5f, 0}, {2, 2});
  b.getComponent<BoxCollider2D>()->isTrigger = true;
  b.setLayer(2);
  // Box a covers x -1 to 1 and b covers -0.5 to 1.5, so x 0.2 is inside both. No frame has run, so
  // the query must already see the new trigger flag and layer.
  EXPECT_EQ(Physics2D::overlapPoint({0.2f, 0}).size(), 2u);
  ASSERT_EQ(Physics2D::overlapPoint({0.2f, 0}, 1u << 2).size(), 1u);
  EXPECT_EQ(&Physics2D::overlapPoint({0.2f, 0}, 1u << 2)[0]->gameObject(), &b);
  // This point is close to a corner of a and outside b; the next one is 0.1 beyond a's left side.
  EXPECT_TRUE(a.getComponent<BoxCollider2D>()->overlapPoint({-0.9f, 0.9f}));
  EXPECT_FALSE(a.getComponent<BoxCollider2D>()->overlapPoint({-1.1f, 0}));
}

}  // namespace
}  // namespace fp::test
