#include <gtest/gtest.h>

#include <vector>

#include <glm/glm.hpp>

#include "LiquidFixture.h"
#include "platform/scene/GameObject.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody2D.h"
#include "props/Core.h"
#include "props/LiquidDrain.h"
#include "core/LevelOutcome.h"
#include "puzzle/LiquidSensor.h"
#include "puzzle/SpiderController.h"
#include "props/LiquidSpawner.h"

namespace fp::test {
namespace {

// A pool of plain balls (no physics: the sensor reads positions) placed by hand.
GameObject& pool(LiquidGame& game, const std::vector<glm::vec2>& at, const char* name = "Liquid") {
  // Children keep the order of the given points, and the tests below pick balls out by that index.
  GameObject& liquid = game.create(name);
  for (glm::vec2 p : at) liquid.createChild("Ball").transform().setPosition({p.x, p.y, 0});
  return liquid;
}

// Balls run to the right from the first point: 5 from x = 1.05 at step 0.1 end at 1.45.
std::vector<glm::vec2> row(int n, glm::vec2 from, float step = 0.1f) {
  std::vector<glm::vec2> v;
  for (int i = 0; i < n; ++i) v.push_back(from + glm::vec2(step * i, 0));
  return v;
}

TEST(LiquidSensor, CountsTheShownBallsOfItsLiquidsInsideItsTurnedBox) {
  LiquidGame game(30);
  GameObject& area = game.create("Sensor");
  area.transform().setPosition({2, 1, 0});
  auto& sensor = area.addComponent<LiquidSensor>();
  // Centred on (2, 1), the box spans x 1 to 3 and y 0.5 to 1.5. The row of 5 and the ball at (2.9,
  // 1.4) make 6. The ball in the very centre is not counted because its pool is not listed, and
  // the null entry is skipped.
  sensor.size = {2, 1};
  GameObject& inside = pool(game, row(5, {1.05f, 1.0f}));                // x 1.05 .. 1.45: in
  GameObject& other = pool(game, {{2.9f, 1.4f}, {3.1f, 1.0f}}, "Other");  // one in, one past the edge
  GameObject& ignored = pool(game, {{2, 1}}, "NotListed");
  sensor.liquids = {&inside, &other, nullptr};
  EXPECT_EQ(sensor.CountBalls(), 6);
  inside.child(0)->setActive(false);
  EXPECT_EQ(sensor.CountBalls(), 5) << "a hidden ball is not liquid";
  // Turned a quarter: the box is 1 wide and 2 high, so x 1.45 lies outside and y 1.9 inside.
  area.transform().setRotation(glm::vec3(0, 0, 90));
  ignored.transform().setPosition({0, 0, 0});
  // The turned box spans x 1.5 to 2.5 and y 0 to 2, so this moved ball is the one left inside; its
  // neighbour at x = 3.1 is still out.
  other.child(0)->transform().setPosition({2.2f, 1.9f, 0});
  EXPECT_EQ(sensor.CountBalls(), 1);
}

TEST(LiquidSensor, AtItsThresholdFreezesTheSpiderOnceAndTheLevelIsWon) {
  LiquidGame game(30);
  SpiderController& spider = game.spider();
  // One spider to kill: its death brings target to 0, and that completes the level.
  game.lm->target = 1;
  GameObject& liquid = pool(game, {});
  GameObject& area = game.create("Sensor");
  auto& sensor = area.addComponent<LiquidSensor>();
  sensor.size = {4, 4};
  sensor.threshold = 3;
  sensor.liquids = {&liquid};
  sensor.spiderAnimations = &spider.gameObject();
  GameObject& gauge = area.createChild("Gauge");
  // The gauge's own height of 0.6 is its full mark. It is scaled by balls over threshold, so none
  // gives 0, two of three give 0.4 and three give 0.6 again.
  gauge.transform().setLocalScale({1, 0.6f, 1});
  sensor.gauge = &gauge;
  game.frames(2);
  EXPECT_FLOAT_EQ(gauge.transform().localScale().y, 0.0f);
  // New balls sit at the pool's origin, which is the centre of the 4 by 4 box, so creating one is
  // enough to have it counted.
  for (int i = 0; i < 2; ++i) liquid.createChild("Ball");
  game.run(0.1f);
  EXPECT_FALSE(sensor.isDone);
  EXPECT_FALSE(spider.isKilled);
  EXPECT_NEAR(gauge.transform().localScale().y, 0.4f, 1e-5f) << "two of three";
  liquid.createChild("Ball");
  game.run(0.1f);
  EXPECT_TRUE(sensor.isDone);
  EXPECT_TRUE(spider.isKilled);
  EXPECT_EQ(game.lm->target, 0);
  EXPECT_TRUE(game.gm->isLevelComplete);
  EXPECT_NEAR(gauge.transform().localScale().y, 0.6f, 1e-5f);
  EXPECT_TRUE(game.log.contains("3 balls in, the spider freezes"));
  // Clearing the log first means a message found after the fourth ball could only come from a
  // second decision.
  game.log.clear();
  liquid.createChild("Ball");
  game.run(0.1f);
  EXPECT_FALSE(game.log.contains("balls in")) << "it decides once";
}

// Both cases reach the threshold and finish the sensor; they differ in the pose shown (1 for
// scare, 3 for freeze) and in whether the level fails.
TEST(LiquidSensor, ReactsWithTheCharacterAndOnlyAFreezeLoses) {
  struct Case {
    LiquidSensor::SetCharStatus status;
    size_t pose;
    bool lost;
  };
  const Case cases[] = {{LiquidSensor::SetCharStatus::scare, 1, false},
                        {LiquidSensor::SetCharStatus::freeze, 3, true}};
  for (const Case& c : cases) {
    LiquidGame game(30);
    CharacterController& cc = game.character();
    GameObject& liquid = pool(game, row(4, {0, 0}));
    auto& sensor = game.create("Sensor").addComponent<LiquidSensor>();
    sensor.threshold = 4;
    sensor.liquids = {&liquid};
    sensor.characterAnimations = &cc.gameObject();
    sensor.setCharStatus = c.status;
    game.run(0.1f);
    EXPECT_TRUE(sensor.isDone);
    EXPECT_TRUE(LiquidGame::poseShown(cc, c.pose)) << static_cast<int>(c.status);
    EXPECT_EQ(game.gm->isLevelFailed, c.lost) << static_cast<int>(c.status);
  }
}

// Poured ice that comes to rest deciding nothing loses to the spider, and a spider still awake
// shows it: it crawls to the character and freezes it. When the sensor's own spider is frozen
// already, another of the level's does.
TEST(LiquidSensor, IceAtRestDecidesNothingAndAnAwakeSpiderCrawlsToTheCharacter) {
  for (const bool ownFrozen : {false, true}) {
    LiquidGame game(30);
    CharacterController& cc = game.character();
    game.lm->mainCharacter = &cc.gameObject();
    game.lm->target = 2;
    SpiderController& own = game.spider("Own");
    SpiderController& other = game.spider("Other");
    for (SpiderController* s : {&own, &other}) s->gameObject().setParent(&game.lm->gameObject());
    own.transform().setPosition({4, 0, 0});
    other.transform().setPosition({-4, 0, 0});
    GameObject& liquid = game.create("Liquid");
    GameObject& ball = liquid.createChild("Ball");
    ball.transform().setPosition({0, 8, 0});
    ball.addComponent<Rigidbody2D>().bodyType = BodyType2D::Kinematic;  // it lies where it is put
    auto& sensor = game.create("Sensor").addComponent<LiquidSensor>();
    sensor.threshold = 5;
    sensor.liquids = {&liquid};
    sensor.spiderAnimations = &own.gameObject();
    game.frames(1);
    if (ownFrozen) own.SetFreezeAnimation();
    LevelOutcome::PlayerActed();
    game.frames(2);
    ball.transform().setPosition({0, 6, 0});  // poured, away from the sensor, and still
    game.run(LiquidSensor::kSettledSeconds + 0.1f);
    ASSERT_TRUE(game.gm->isLevelFailed) << ownFrozen;
    SpiderController& crawler = ownFrozen ? other : own;
    EXPECT_TRUE(crawler.crawling()) << ownFrozen;
    EXPECT_FALSE(LiquidGame::icedOn(cc)) << ownFrozen << ": frozen before the spider came";
    game.run(SpiderController::kCrawlMaxSeconds + 0.05f);
    EXPECT_NEAR(glm::length(glm::vec2(crawler.transform().position())), SpiderController::kReach, 0.01f) << ownFrozen;
    EXPECT_TRUE(LiquidGame::icedOn(cc)) << ownFrozen;
    EXPECT_TRUE(game.gm->beatPlaying()) << ownFrozen;
    if (ownFrozen) {
      EXPECT_EQ(own.transform().position(), glm::vec3(4, 0, 0)) << "a frozen spider stays put";
    }
  }
}

// A tank of falling balls over a drain empties into it: every ball that reaches the mouth is
// taken, none above it.
TEST(LiquidDrain, HidesTheBallsThatReachItsMouth) {
  LiquidGame game(30);
  installPhysics(game.engine());
  GameObject& liquid = game.create("Liquid");
  for (int i = 0; i < 6; ++i) {
    GameObject& b = liquid.createChild("Ball");
    // The balls start staggered from (-0.5, 2.0) to (0.5, 3.5), so they arrive one after another
    // and within the mouth's x range of -1 to 1.
    b.transform().setPosition({-0.5f + 0.2f * i, 2.0f + 0.3f * i, 0});
    b.addComponent<Rigidbody2D>();
    b.addComponent<CircleCollider2D>().radius = 0.08f;
  }
  GameObject& high = liquid.createChild("Held");
  high.transform().setPosition({0, 5, 0});  // no body: it never falls
  GameObject& mouth = game.create("Mouth");
  auto& drain = mouth.addComponent<LiquidDrain>();
  drain.size = {2, 0.6f};
  drain.liquids = {&liquid};
  game.run(2.0f);
  // Hidden balls stay in the pool, so a total of exactly 6 also shows that none is counted twice.
  EXPECT_EQ(drain.drained, 6);
  for (int i = 0; i < 6; ++i) EXPECT_FALSE(liquid.child(i)->activeSelf()) << i;
  EXPECT_TRUE(high.activeSelf());
}

// The game scene holds every level hidden, each liquid level with its own spawner: Core starts
// the one of the level that is shown, whatever the order the levels were made in.
TEST(LiquidSpawner, TheShownSpawnerIsTheOneCoreStarts) {
  LiquidGame game(30);
  GameObject& shown = game.create("LevelA");
  GameObject& hidden = game.create("LevelB");
  // Hidden before its nozzle is added, so the spawner created last must not take the instance from
  // the shown one.
  hidden.setActive(false);
  GameObject& ball = game.create("Ball");
  ball.setActive(false);
  auto& a = shown.createChild("Nozzle").addComponent<LiquidSpawner>();
  auto& b = hidden.createChild("Nozzle").addComponent<LiquidSpawner>();
  a.liquidBall = b.liquidBall = &ball;
  game.frames(1);
  EXPECT_EQ(LiquidSpawner::instance, &a);
  // Hiding a level gives up the instance at once, with no frame in between, and showing one claims
  // it just as directly.
  shown.setActive(false);
  EXPECT_EQ(LiquidSpawner::instance, nullptr);
  hidden.setActive(true);
  EXPECT_EQ(LiquidSpawner::instance, &b);
  // Core is created after the levels were swapped, so it finds b; a was never started.
  hidden.createChild("Core").addComponent<Core>();
  game.frames(1);
  EXPECT_TRUE(b.isSpawning());
  EXPECT_FALSE(a.isSpawning());
}

}  // namespace
}  // namespace fp::test
