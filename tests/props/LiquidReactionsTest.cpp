// Liquids that react: the rules (which liquids make stone, which balls meet), the component on
// balls held still, and the demonstration scene played as a player would, lava poured into a
// pool and water onto it.

#include <gtest/gtest.h>

#include "TestGame.h"
#include "app/Registration.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/data/SceneLoader.h"
#include "platform/scene/Hooks.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/Scene.h"
#include "props/LiquidReactions.h"
#include "puzzle/PullPinObject.h"

namespace fp::test {
namespace {

// The nine cases are the full three by three table of kinds. Each mixed pair is listed both ways
// round, so the answer must not depend on which ball comes first: water with lava and lava with
// water both give stone.
TEST(LiquidRules, WaterOrIceMeetingLavaMakeStoneAndNothingElseReacts) {
  using K = LiquidKind;
  struct Case {
    K a, b;
    LiquidReaction made;
  };
  const Case cases[] = {
      {K::water, K::lava, LiquidReaction::stone}, {K::lava, K::water, LiquidReaction::stone},
      {K::ice, K::lava, LiquidReaction::stone},   {K::lava, K::ice, LiquidReaction::stone},
      {K::water, K::ice, LiquidReaction::none},   {K::ice, K::water, LiquidReaction::none},
      {K::water, K::water, LiquidReaction::none}, {K::ice, K::ice, LiquidReaction::none},
      {K::lava, K::lava, LiquidReaction::none},
  };
  for (const Case& c : cases)
    EXPECT_EQ(reactionOf(c.a, c.b), c.made) << static_cast<int>(c.a) << " with " << static_cast<int>(c.b);
}

// Pins down how meetingPairs works: it walks the first list in order and gives each ball the
// nearest ball of the second list that is within reach and not yet taken. A pair holds the index
// in the first list, then the index in the second, and pairs come out in the order of the first
// list.
TEST(LiquidRules, EachBallMeetsItsNearestFreeNeighbourWithinReachOnce) {
  using Pairs = std::vector<std::pair<std::size_t, std::size_t>>;
  struct Case {
    const char* what;
    std::vector<glm::vec2> first, second;
    float reach;
    std::size_t limit;
    Pairs pairs;
  };
  // In the third case the ball at 0.05 is only 0.05 from the one at 0.1, but the ball at 0 has
  // already taken that, so it pairs with 0.28, which is 0.23 away and still under the reach of
  // 0.3. In the fourth, both balls are 0.1 from the single target and the one listed first wins,
  // leaving the other unpaired. A reach of 0 gives no pair even for two balls on the same spot.
  const Case cases[] = {
      {"the nearest of two in reach", {{0, 0}}, {{0.25f, 0}, {0.1f, 0}}, 0.3f, 9, {{0, 1}}},
      {"out of reach", {{0, 0}}, {{0.31f, 0}}, 0.3f, 9, {}},
      {"a taken ball goes to no one else: the second takes the next nearest", {{0, 0}, {0.05f, 0}},
       {{0.1f, 0}, {0.28f, 0}}, 0.3f, 9, {{0, 0}, {1, 1}}},
      {"first come, first served, in list order", {{0.2f, 0}, {0, 0}}, {{0.1f, 0}}, 0.3f, 9, {{0, 0}}},
      {"the limit stops the pairing", {{0, 0}, {1, 0}, {2, 0}}, {{0, 0.1f}, {1, 0.1f}, {2, 0.1f}}, 0.3f, 2,
       {{0, 0}, {1, 1}}},
      {"no reach, no pairs", {{0, 0}}, {{0, 0}}, 0.0f, 9, {}},
      {"nothing to meet", {{0, 0}}, {}, 0.3f, 9, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(meetingPairs(c.first, c.second, c.reach, c.limit), c.pairs) << c.what;
}

// Balls of each kind pinned in place (static bodies, so only the rules move anything), and a
// stone template that falls. The rules run one physics step at a time, called here, so a count
// per step can be read; running frames then lets the world move the stones.
class LiquidReactionsTest : public ::testing::Test {
 protected:
  // The stone template is switched off, so it stays out of the world itself; the stones made from
  // it are switched on, as the first test checks. Each liquid gets one holder, and the balls are
  // later added as children of that holder.
  void SetUp() override {
    installPhysics(game.engine());
    water = &game.create("Water");
    ice = &game.create("Ice");
    lava = &game.create("Lava");
    GameObject& s = game.create("Stone");
    s.addComponent<Rigidbody2D>();
    s.addComponent<BoxCollider2D>().size = {0.3f, 0.3f};
    s.setActive(false);
    reactions = &game.create("Reactions").addComponent<LiquidReactions>();
    reactions->water = {water};
    reactions->ice = {ice};
    reactions->lava = {lava};
    reactions->stone = &s;
  }
  // Creates a ball under its liquid's holder, which is what decides its kind: nothing on the ball
  // itself says water, ice or lava.
  GameObject& ball(GameObject* holder, glm::vec2 at) {
    GameObject& b = game.create("Ball", holder);
    b.transform().setPosition({at, 0});
    b.addComponent<Rigidbody2D>().bodyType = BodyType2D::Static;
    b.addComponent<CircleCollider2D>().radius = 0.13f;
    return b;
  }
  // Stones are made as children of the object that carries the component, so its child list is the
  // list of stones.
  GameObject* stones() { return &reactions->gameObject(); }

  TestGame game;
  GameObject *water = nullptr, *ice = nullptr, *lava = nullptr;
  LiquidReactions* reactions = nullptr;
};

// The water and lava are 0.2 apart, the ice and its lava about 0.14 (0.1 each way), so both pairs
// react in the same step. The two groups are 5 units apart and cannot mix.
TEST_F(LiquidReactionsTest, WaterOnLavaLeavesAStoneThatFallsAndIceDoesTheSame) {
  GameObject& w = ball(water, {0, 0});
  GameObject& l = ball(lava, {0.2f, 0});
  GameObject& i = ball(ice, {5, 0});
  GameObject& l2 = ball(lava, {5.1f, 0.1f});
  GameObject& far = ball(water, {-3, 0});  // nothing hot near it
  // Called directly, with no frame run, so the balls are exactly where they were placed and one
  // step's result can be read.
  reactions->onPhysicsStep();
  EXPECT_FALSE(w.activeSelf());
  EXPECT_FALSE(l.activeSelf());
  EXPECT_FALSE(i.activeSelf());
  EXPECT_FALSE(l2.activeSelf());
  EXPECT_TRUE(far.activeSelf());
  ASSERT_EQ(reactions->stonesMade(), 2);
  ASSERT_EQ(stones()->childCount(), 2u);
  GameObject* first = stones()->child(0);
  EXPECT_TRUE(first->activeSelf());
  // The stone appears halfway between the two balls: x 0 and x 0.2 give 0.1.
  EXPECT_NEAR(first->transform().position().x, 0.1f, 1e-4f);  // where the two met
  const float y0 = first->transform().position().y;
  game.run(0.5f);
  EXPECT_LT(first->transform().position().y, y0 - 0.5f) << "a stone is a body that falls";
  // Half a second of further steps adds no stone: a ball that has met is switched off and must not
  // be paired again.
  EXPECT_EQ(reactions->stonesMade(), 2) << "the met balls are gone for good";
}

TEST_F(LiquidReactionsTest, WaterAndIceTogetherStayLiquid) {
  GameObject& w = ball(water, {0, 0});
  GameObject& i = ball(ice, {0.1f, 0});
  // Runs real frames instead of a direct call, so the rule gets many steps in which to go wrong.
  game.run(0.2f);
  EXPECT_TRUE(w.activeSelf());
  EXPECT_TRUE(i.activeSelf());
  EXPECT_EQ(reactions->stonesMade(), 0);
}

// Ten water balls each have a lava ball 0.2 above them, while the next column is a whole unit
// away, so ten pairs are ready at once and only the two limits hold them back.
TEST_F(LiquidReactionsTest, AFrontOfBallsTurnsAFewPairsAStepUpToTheCap) {
  for (int k = 0; k < 10; ++k) {
    ball(water, {k * 1.0f, 0});
    ball(lava, {k * 1.0f, 0.2f});
  }
  reactions->perStep = 3;
  reactions->maxStones = 7;
  reactions->onPhysicsStep();
  EXPECT_EQ(reactions->stonesMade(), 3);
  reactions->onPhysicsStep();
  EXPECT_EQ(reactions->stonesMade(), 6);
  // Six stones exist and the cap is 7, so the first of these five steps may make only one although
  // perStep allows 3, and the other four make none.
  for (int k = 0; k < 5; ++k) reactions->onPhysicsStep();
  EXPECT_EQ(reactions->stonesMade(), 7);
  int liquidLeft = 0;
  // Balls that met stay in their holder, switched off, so childCount alone would still give 20;
  // only the active ones are counted.
  for (GameObject* holder : {water, lava})
    for (std::size_t k = 0; k < holder->childCount(); ++k) liquidLeft += holder->child(k)->activeSelf() ? 1 : 0;
  // Each stone uses up one water ball and one lava ball: 20 - 2 * 7 leaves 6.
  EXPECT_EQ(liquidLeft, 20 - 2 * 7);
}

// With no template there is nothing to make a stone from, so the balls must be left alone too, not
// vanish without leaving a stone.
TEST_F(LiquidReactionsTest, WithoutAStoneTemplateNothingReacts) {
  reactions->stone = nullptr;
  GameObject& w = ball(water, {0, 0});
  ball(lava, {0.1f, 0});
  game.run(0.2f);
  EXPECT_TRUE(w.activeSelf());
  EXPECT_EQ(reactions->stonesMade(), 0);
}

// The demonstration scene, played by its two pins: lava first, then water onto the pool.
TEST(LiquidReactionsScene, WaterPouredOnTheLavaPoolPilesStonesOnTheFloorAndOnlyThen) {
  ComponentRegistry registry;
  app::registerAllComponents(registry);
  // The scene is loaded afresh for each play. The dry play is the control: it runs just as long,
  // so the stones of the second play can only come from the water.
  for (bool pourWater : {false, true}) {
    TestGame game;
    installPhysics(game.engine());
    SceneLoader loader(registry, FP_ASSETS_DIR, "scenes/ReactionTest.scene.json", {});
    loader.runToEnd();
    ASSERT_FALSE(loader.failed());
    game.engine().installScene(loader.takeScene());
    game.run(0.5f);
    // Presses the pin's component directly, without going through pointer picking, so the test
    // does not depend on the camera or on screen positions.
    auto pull = [&](const char* pin) {
      GameObject* p = game.engine().find(pin, true);
      ASSERT_NE(p, nullptr) << pin;
      p->getComponent<PullPinObject>()->onPress(PointerEvent{});
    };
    pull("Lava/PinHolder/Pin");
    // Gives the lava time to run down into its pool before any water is released.
    game.run(3.0f);
    if (pourWater) pull("Water/PinHolder/Pin");
    game.run(6.0f);
    auto* reactions = game.engine().find("Reactions", true)->getComponent<LiquidReactions>();
    GameObject* holder = &reactions->gameObject();
    if (!pourWater) {
      EXPECT_EQ(reactions->stonesMade(), 0) << "lava alone stays lava";
      continue;
    }
    EXPECT_GE(reactions->stonesMade(), 10);
    // Stones rest on the floor (its top at y = -6.3) or on each other, not in the air where they
    // were made.
    int low = 0, stones = 0;
    for (std::size_t k = 0; k < holder->childCount(); ++k) {
      GameObject* s = holder->child(k);
      // The holder may have children that are not stones in play, so only active ones named
      // "Stone" are counted, and that count must then agree with stonesMade.
      if (!s->activeSelf() || s->name() != "Stone") continue;
      ++stones;
      if (s->transform().position().y < -5.0f) ++low;
    }
    EXPECT_EQ(stones, reactions->stonesMade());
    // Low means below -5, within 1.3 units of the floor's top. A quarter may lie higher on the
    // pile; with 10 stones the whole-number division asks for at least 7.
    EXPECT_GE(low, stones * 3 / 4) << "stones fall and pile";
  }
}

}  // namespace
}  // namespace fp::test
