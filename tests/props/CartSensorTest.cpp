#include <gtest/gtest.h>

#include "CartFixture.h"
#include "platform/scene/Camera.h"
#include "platform/tween/Tween.h"

namespace fp::test {
namespace {

// Cart at the origin, 3 units a second from t = 2 s; the sensor looks 6 units ahead.
TEST(CartSensor, StopsTheCartAsSoonAsTheObstacleIsWithinDistanceNotOnContact) {
  CartGame game;
  GameObject& stones = game.obstacle("stones", 12.0f);  // near face at 11.5
  game.run(1.9f);
  EXPECT_FALSE(game.cart->isMoving);
  EXPECT_FLOAT_EQ(game.cartObj->transform().position().x, 0.0f);
  game.run(3.0f);  // 2 s wait, then 5.5 units of driving to bring the face within 6
  EXPECT_TRUE(game.cart->isStop);
  EXPECT_FALSE(game.cart->isMoving);
  EXPECT_EQ(game.cart->speed, 0.0f);
  const float stoppedAt = game.cartObj->transform().position().x;
  // The near face at 11.5 less the reach of 6 gives 5.5. The tolerance covers about two frames of
  // driving at 3 units a second.
  EXPECT_NEAR(stoppedAt, 5.5f, 0.1f);  // six units short of the stones
  EXPECT_FALSE(stones.activeSelf());
  EXPECT_EQ(game.pose(), Pose::scared);
  EXPECT_EQ(game.log.count("stop"), 1);
  EXPECT_FALSE(game.gm->isLevelFailed);
  game.run(1.0f);
  EXPECT_FLOAT_EQ(game.cartObj->transform().position().x, stoppedAt);
}

TEST(CartSensor, ObjectsOnLayer8AreUnseenWhateverTheirName) {
  CartGame game;
  // On the default layer this name stops the cart and loses the level, so only the layer can
  // explain that nothing happens.
  GameObject& hidden = game.obstacle("spiderCollider", 8.0f, 8);
  game.run(4.0f);
  EXPECT_TRUE(game.cart->isMoving);
  EXPECT_TRUE(hidden.activeSelf());
  EXPECT_FALSE(game.gm->isLevelFailed);
  // Two seconds of driving cover about 6 units. The obstacle's face at 7.5 came within reach after
  // 1.5, so the sensor had ample time to react to it.
  EXPECT_GT(game.cartObj->transform().position().x, 5.0f);
}

// The name is given to the obstacle and is the only input that varies; the other fields are the
// expected reaction.
struct HitCase {
  const char* name;
  bool stops;
  bool hidesIt;
  bool loses;
  Pose pose;
  bool bubble1;
};

class CartSensorHit : public ::testing::TestWithParam<HitCase> {};

TEST_P(CartSensorHit, ReactsToTheNameOfTheObjectAhead) {
  const HitCase& c = GetParam();
  CartGame game;
  GameObject& o = game.obstacle(c.name, 8.0f);  // within reach once the cart has gone 1.5
  // One second of driving. The obstacle comes within reach after half of it, which leaves the
  // other half for the reaction.
  game.run(3.0f);
  EXPECT_EQ(game.cart->isStop, c.stops);
  EXPECT_EQ(!o.activeSelf(), c.hidesIt);
  EXPECT_EQ(game.gm->isLevelFailed, c.loses);
  EXPECT_EQ(game.pose(), c.pose);
  EXPECT_EQ(game.level->chatHead[1]->activeSelf(), c.bubble1);
}

// CharacterCollider is the one stopping name whose object stays visible, so the ray goes on
// hitting it. The two losing names leave the pose at idle, and only l2Pin opens bubble 1.
INSTANTIATE_TEST_SUITE_P(
    Names, CartSensorHit,
    ::testing::Values(HitCase{"stones", true, true, false, Pose::scared, false},
                      HitCase{"spiderCollider", true, true, true, Pose::idle, false},
                      HitCase{"l2Pin", true, true, false, Pose::scared, true},
                      HitCase{"CharacterCollider", true, false, true, Pose::idle, false},
                      HitCase{"level_11_Collider", true, true, false, Pose::scared, false},
                      HitCase{"Stones", false, false, false, Pose::idle, false},  // names are exact
                      HitCase{"rock", false, false, false, Pose::idle, false}),
    [](const auto& info) { return std::string(info.param.name); });

// A pin pulled before the cart reaches its stop marker has sent the cart on: the way is open, so
// the marker is passed (and taken away) with no stop, no bubble and no fright; the spider beyond
// is still met. Sent on only once stopped, it drives on from there.
TEST(CartSensor, ACartSentOnBeforeItsStopDrivesPastTheMarker) {
  for (const bool early : {true, false}) {
    SCOPED_TRACE(early ? "sent on before the marker" : "sent on at the marker");
    CartGame game;
    GameObject& marker = game.obstacle("l2Pin", 8.0f);  // within reach once the cart has gone 1.5
    game.obstacle("spiderCollider", 14.0f);
    if (early) {
      game.run(2.2f);
      game.cart->Move();
    } else {
      game.run(3.0f);
      ASSERT_TRUE(game.cart->isStop);
      game.cart->Move();
    }
    game.run(0.5f);
    EXPECT_TRUE(game.cart->isMoving);
    EXPECT_FALSE(marker.activeSelf());
    EXPECT_EQ(game.level->chatHead[1]->activeSelf(), !early);
    EXPECT_EQ(game.log.count("stop"), early ? 0 : 1);
    game.run(2.5f);
    EXPECT_TRUE(game.gm->isLevelFailed);  // the spider stopped it
  }
}

TEST(CartSensor, CharacterAheadLosesOnceAndPopsTheBadgeInOnce) {
  CartGame game;
  game.tutorial->setActive(true);
  game.obstacle("CharacterCollider", 8.0f);
  for (int i = 0; i < 300 && !game.gm->isLevelFailed; ++i) game.frames(1);
  ASSERT_TRUE(game.gm->isLevelFailed);
  EXPECT_TRUE(game.badge->activeSelf());
  EXPECT_LT(game.badge->transform().localScale().x, 0.5f);  // growing from zero
  EXPECT_FALSE(game.tutorial->activeSelf());                 // stored level 1
  EXPECT_EQ(game.log.count("stop"), 1);
  // The character stays in the ray and is seen every step; the pop-in is not restarted. The
  // loss's slow-motion beat comes first.
  game.run(1.0f + GameManager::kBeatSeconds);
  EXPECT_GE(game.log.count("Collided with character"), 40);
  EXPECT_FLOAT_EQ(game.badge->transform().localScale().x, 1.0f);
  EXPECT_EQ(Tween::count(*game.badge), 0);
  EXPECT_EQ(game.log.count("stop"), 1);
}

TEST(CartSensor, CharacterAheadOnAnotherStoredLevelLeavesTheTutorial) {
  // The level itself still has number 1 and only the stored level is 2, so it is the stored one
  // that decides whether a loss hides the tutorial.
  CartGame game(1, 2);
  game.tutorial->setActive(true);
  game.obstacle("CharacterCollider", 8.0f);
  game.run(3.0f);
  EXPECT_TRUE(game.gm->isLevelFailed);
  EXPECT_TRUE(game.tutorial->activeSelf());
}

TEST(CartSensor, Level11MarkerZoomsTheCameraOutLinearlyTo17InOneSecond) {
  CartGame game(3, 11);
  GameObject& camObj = game.create("Main Camera");
  camObj.setTag("MainCamera");
  auto& cam = camObj.addComponent<Camera>();
  cam.orthographicSize = 9.0f;
  game.obstacle("level_11_Collider", 8.0f);
  for (int i = 0; i < 200 && !game.cart->isStop; ++i) game.frames(1);
  ASSERT_TRUE(game.cart->isStop);
  EXPECT_TRUE(game.log.contains("this is level 11"));
  // Taken on the frame in which the cart stops, since the zoom starts with the stop.
  const float start = Time::time();
  for (float at : {0.25f, 0.5f, 0.75f}) {
    while (Time::time() < start + at) game.frames(1);
    // The loop above ends slightly past the wanted moment, so the expected size is worked out from
    // the time really elapsed.
    const float elapsed = Time::time() - start;
    // From 9 to 17 in one second is 8 units a second, so 13 at half time. The tolerance is one
    // frame's worth of zoom, 8 / 60.
    EXPECT_NEAR(cam.orthographicSize, 9.0f + 8.0f * elapsed, 8.0f / 60.0f + 1e-3f) << at;
    EXPECT_FLOAT_EQ(game.sensor->currentValue, cam.orthographicSize);
  }
  // Runs to about 1.25 s, past the end of the zoom, to show that the size rests at exactly 17.
  game.run(0.5f);
  EXPECT_FLOAT_EQ(cam.orthographicSize, 17.0f);
}

TEST(CartMovement, StopOnAStoppedCartDoesNothingAndAsksForNoOptions) {
  CartGame game(2);
  game.cart->Stop();  // not yet moving
  EXPECT_EQ(game.log.count("showOptions+++"), 0);
  // A Stop that comes during the wait leaves the flag unset, and the cart still sets off at 2 s.
  EXPECT_FALSE(game.cart->isStop);
  game.run(2.1f);
  ASSERT_TRUE(game.cart->isMoving);
  game.cart->Stop();
  game.cart->Stop();
  EXPECT_EQ(game.log.count("showOptions+++"), 1);
  EXPECT_EQ(game.log.count("stop"), 1);
  EXPECT_TRUE(game.level->level1Options_1->activeSelf());
  game.cart->Move();
  EXPECT_TRUE(game.cart->isMoving);
  // Stop had set the speed to 0; Move restores the one the cart was activated with.
  EXPECT_EQ(game.cart->speed, 3.0f);
  EXPECT_TRUE(game.cart->isStop);  // Move leaves it
}

TEST(CartMovement, WheelsSpinOnlyWhileTheCartMoves) {
  CartGame game;
  auto wheelZ = [&] { return game.wheel->transform().localEulerAngles().z; };
  game.run(1.5f);
  EXPECT_FLOAT_EQ(wheelZ(), 0.0f);
  game.run(0.6f);
  ASSERT_TRUE(game.cart->isMoving);
  const float before = wheelZ();
  // A tenth of a second of turning is about 20 degrees, which reads as roughly 340.
  EXPECT_GT(before, 300.0f);  // turned clockwise: z wraps below 360
  game.run(0.25f);
  // A quarter of a second at 200 degrees a second is 50. Starting near 340, the angle does not
  // wrap again, so a plain difference is enough.
  EXPECT_NEAR(before - wheelZ(), 50.0f, 0.5f);  // 200 degrees a second
  game.cart->Stop();
  const float stopped = wheelZ();
  game.run(0.5f);
  EXPECT_FLOAT_EQ(wheelZ(), stopped);
}

TEST(CartMovement, ACartWithoutWheelsStillDrivesAlongItsOwnAxis) {
  TestGame game;
  GameObject& o = game.create("Cart");
  // The cart takes its starting speed on activation, so it is kept inactive until the speed and
  // the rotation are set.
  o.setActive(false);
  o.transform().setLocalEulerAngles({0, 0, 90});  // its x axis points up the world
  auto& cart = o.addComponent<ObjectMovement>();
  cart.speed = 2.0f;
  o.setActive(true);
  game.run(3.0f);
  EXPECT_TRUE(cart.isMoving);
  // Three seconds less the 2 s wait leave one second at 2 units a second, along the cart's own x
  // axis, which here points along world y.
  EXPECT_NEAR(o.transform().position().y, 2.0f, 0.05f);
  EXPECT_NEAR(o.transform().position().x, 0.0f, 1e-4f);
  EXPECT_FLOAT_EQ(cart.startSpeed, 2.0f);
}

TEST(CartMovement, ReactivatingAStoppedCartCopiesItsZeroSpeed) {
  TestGame game;
  GameObject& o = game.create("Cart");
  o.setActive(false);
  auto& cart = o.addComponent<ObjectMovement>();
  cart.speed = 2.0f;
  o.setActive(true);
  game.run(1.0f);  // still waiting: speed is 0
  o.setActive(false);
  // Activation copies the current speed into startSpeed. During the wait that speed is 0, so the 2
  // set earlier is overwritten.
  o.setActive(true);
  // Longer than a whole 2 s wait, so the cart counts as moving even if the wait began afresh.
  game.run(2.5f);
  EXPECT_TRUE(cart.isMoving);
  EXPECT_EQ(cart.startSpeed, 0.0f);
}

}  // namespace
}  // namespace fp::test
