/*
 * Presses pins and levers and drops boulders in a cart level built in code, then checks the cart,
 * the level's outcome and the character's pose. A test first makes a CartGame with the level
 * number that picks the behaviour, then adds the pin and usually runs a frame before calling
 * onPress directly. The results are read back from the shared game manager, level controller and
 * cart. A win brings a slow-motion beat, so waits that follow a win are lengthened by
 * kBeatSeconds. The falling bodies need no press: 2D physics brings them down, and what they land
 * on decides the result.
 */
#include <gtest/gtest.h>

#include "CartFixture.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Animator.h"
#include "puzzle/PullPinNormal.h"
#include "puzzle/PullPinRotate.h"
#include "puzzle/RigidBodyObject.h"
#include "puzzle/SpiderController.h"

namespace fp::test {
namespace {

TEST(PullPinNormal, FirstPressStartsTheCartWinsAndSwapsTheBubblesLaterPressesDoNothing) {
  CartGame game(1);
  // The cart waits 2 s before it drives, and Stop does nothing to a cart that is not yet moving.
  // The extra 0.1 s makes the stop real, so that the press has a standing cart to start.
  game.run(2.1f);
  game.cart->Stop();
  GameObject& holder = game.create("Holder");
  GameObject& pinObj = holder.createChild("Pin");
  auto& pin = pinObj.addComponent<PullPinNormal>();
  pin.cart = game.cartObj;
  // The pin starts at height 0, so its first step is 0.04 x 5 = 0.2, the height checked after one
  // frame.
  pin.pullPos = 5.0f;
  GameObject& cover = game.create("Cover");
  pin.objectsToDisable = {&cover};
  // The second bubble is put up by hand, as if the cart had asked its question, so that the press
  // has something to swap for the third.
  game.level->chatHead[1]->setActive(true);
  game.frames(1);

  pin.onPress({});
  EXPECT_TRUE(pin.open);
  EXPECT_FALSE(cover.activeSelf());
  EXPECT_TRUE(game.cart->isMoving);
  EXPECT_TRUE(game.gm->isLevelComplete);
  EXPECT_EQ(game.pose(), Pose::happy);
  EXPECT_FALSE(game.level->chatHead[1]->activeSelf());
  EXPECT_TRUE(game.level->chatHead[2]->activeSelf());
  game.frames(1);
  // One approach step: 0.04 of the way to (x, pullPos).
  EXPECT_NEAR(pinObj.transform().localPosition().y, 0.2f, 1e-5f);
  game.run(0.6f + GameManager::kBeatSeconds);  // the win's slow-motion beat holds the bubble back
  EXPECT_FLOAT_EQ(game.level->chatHead[2]->transform().localScale().x, 1.0f);

  // The won cart rolls out and nothing stops it; a second press changes nothing.
  game.cart->Stop();
  EXPECT_TRUE(game.cart->rollingOut());
  EXPECT_TRUE(game.cart->isMoving);
  // The cover is shown again because a press that still worked would hide it; staying visible
  // proves the second press was ignored.
  cover.setActive(true);
  pin.onPress({});
  EXPECT_TRUE(cover.activeSelf());
}

TEST(PullPinNormal, WithoutACartOnlySlides) {
  CartGame game(5);
  GameObject& pinObj = game.create("Pin");
  pinObj.transform().setLocalPosition({1.0f, 0.0f, 3.0f});
  auto& pin = pinObj.addComponent<PullPinNormal>();
  pin.pullPos = -2.0f;
  pin.onPress({});
  // Each step leaves 0.96 of the gap. After about 180 frames the 2 units have shrunk to roughly
  // 0.001, well within the tolerance. Nothing is won here, so no slow motion stretches the wait.
  game.run(3.0f);
  EXPECT_FALSE(game.gm->isLevelComplete);
  EXPECT_NEAR(pinObj.transform().localPosition().y, -2.0f, 0.01f);
  EXPECT_FLOAT_EQ(pinObj.transform().localPosition().x, 1.0f);
  // The depth of 3 must be exactly 0, while y only comes close to its goal: z is dropped outright
  // and not eased.
  EXPECT_FLOAT_EQ(pinObj.transform().localPosition().z, 0.0f);
}

// Hangs a lever under a holder and names that holder as the part to turn. The objects belong to
// the CartGame, which must outlive this struct. The closing frame lets the new components start
// before a test presses the lever.
struct RotateFixture {
  explicit RotateFixture(CartGame& game) {
    holder = &game.create("Holder");
    auto& p = holder->createChild("Pin").addComponent<PullPinRotate>();
    p.pinParent = holder;
    p.rotateAngle = 90;
    p.cart = game.cartObj;
    pin = &p;
    game.frames(1);
  }
  GameObject* holder = nullptr;
  PullPinRotate* pin = nullptr;
};

TEST(PullPinRotate, TurnsItsHolderOnceInHalfASecondAndLevel5Wins) {
  CartGame game(5);
  RotateFixture f(game);
  f.pin->onPress({});
  // The win's slow-motion beat starts at the end of the press's first frame: of 0.25 s of real
  // time the lever's 0.5 s turn gets one frame at full speed and the rest slowed.
  game.run(0.25f);
  // At full speed 0.25 s would give half of the 0.5 s turn, 45 degrees; the slowed part makes it
  // less. The formula holds only while the beat lasts longer than the 0.25 s measured.
  const float turned = fp::test::TestGame::kFrame + (0.25f - fp::test::TestGame::kFrame) * GameManager::kBeatTimeScale;
  EXPECT_NEAR(f.holder->transform().eulerAngles().z, 90.0f * turned / 0.5f, 2.0f);  // linear
  game.run(0.3f + GameManager::kBeatSeconds);
  EXPECT_NEAR(f.holder->transform().eulerAngles().z, 90.0f, 1e-3f);
  EXPECT_TRUE(game.gm->isLevelComplete);
  EXPECT_TRUE(game.cart->isMoving);
  EXPECT_EQ(game.pose(), Pose::happy);

  // A second press turns nothing; the won cart rolls out whatever is pressed.
  f.pin->rotateAngle = 180;
  // The angle was changed first so that a second turn would show: turning to 90 again could pass
  // unnoticed.
  f.pin->onPress({});
  game.run(0.6f);
  EXPECT_NEAR(f.holder->transform().eulerAngles().z, 90.0f, 1e-3f);
  EXPECT_TRUE(game.cart->rollingOut());
}

TEST(PullPinRotate, DoesNothingOnceTheLevelIsLost) {
  CartGame game(5);
  RotateFixture f(game);
  game.gm->LevelFailed();
  f.pin->onPress({});
  game.run(0.6f);
  // `open` must stay false too: the press is refused as a whole, not noted and left without
  // effect.
  EXPECT_FALSE(f.pin->open);
  EXPECT_NEAR(f.holder->transform().eulerAngles().z, 0.0f, 1e-3f);
  EXPECT_FALSE(game.cart->isMoving);
}

// A latched lever knocks and stays until its latch, a plain pin, is pulled.
TEST(PullPinRotate, ALatchedLeverTurnsOnlyOnceItsLatchPinIsOut) {
  CartGame game(5);
  RotateFixture f(game);
  auto& latch = game.create("Latch").addComponent<PullPinNormal>();
  f.pin->latch = &latch.gameObject();
  f.pin->onPress({});
  game.run(0.6f);
  // A refused press must not mark the lever as open, or the press after the latch is pulled would
  // count as a repeat and do nothing.
  EXPECT_FALSE(f.pin->open);
  EXPECT_NEAR(f.holder->transform().eulerAngles().z, 0.0f, 1e-3f);
  EXPECT_FALSE(game.gm->isLevelComplete);
  EXPECT_FALSE(game.cart->isMoving);
  latch.onPress({});
  // No frame runs between the two presses, so the latch counts as out from the moment it is
  // pressed, not once it has slid away. It has no cart of its own, so pulling it wins nothing by
  // itself.
  f.pin->onPress({});
  game.run(0.6f + GameManager::kBeatSeconds);  // the win's slow-motion beat comes first
  EXPECT_NEAR(f.holder->transform().eulerAngles().z, 90.0f, 1e-3f);
  EXPECT_TRUE(game.gm->isLevelComplete);
}

class Level6 : public ::testing::TestWithParam<bool> {};

TEST_P(Level6, WinsWithoutASpiderAndLosesInShockWithOne) {
  const bool spider = GetParam();
  CartGame game(6);
  GameObject& s = game.create("spider");
  s.addComponent<SpiderController>();
  // The spider object exists in both runs and is merely switched off in one, so the lever has to
  // go by whether it is active, not by whether it can be found.
  s.setActive(spider);
  RotateFixture f(game);
  f.pin->onPress({});
  // Checked without running a frame: the press itself decides the outcome and the pose. The cart
  // is sent on in both cases, even towards the spider.
  EXPECT_TRUE(game.cart->isMoving);
  EXPECT_EQ(game.gm->isLevelComplete, !spider);
  EXPECT_EQ(game.gm->isLevelFailed, spider);
  EXPECT_EQ(game.pose(), spider ? Pose::frozen : Pose::happy);
}

INSTANTIATE_TEST_SUITE_P(Spider, Level6, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "SpiderLeft" : "NoSpider"; });

TEST(PullPinRotate, Level7BladeGetsTheDisableTrigger) {
  CartGame game(7);
  RotateFixture f(game);
  GameObject& blade = game.create("Blade");
  auto& anim = blade.addComponent<Animator>();
  AnimationClip spin, off;
  spin.name = "Spin";
  off.name = "Off";
  anim.clips = {spin, off};
  // The trigger "Disable" leads to the clip "Off", so seeing that clip a frame after the press
  // shows that the lever set the trigger.
  anim.transitions = {{"", "Disable", "Off"}};
  f.pin->animatedBlade = &blade;
  game.frames(1);
  f.pin->onPress({});
  game.frames(1);
  EXPECT_EQ(anim.currentClip(), "Off");
  // On this level a lever adds one to a count, and a single one is not enough to win.
  EXPECT_EQ(game.level->l7CompleteCount, 1);
  EXPECT_FALSE(game.gm->isLevelComplete);
}

// `target` is the name given to the ground under the stone; the other fields say what its landing
// must change. The ground is otherwise the same in each row, so the name alone makes the
// difference.
struct FallCase {
  const char* target;
  bool spiderHidden;
  bool spiderPouf;
  bool characterPouf;
  bool loses;
};

class FallingBody : public ::testing::TestWithParam<FallCase> {};

TEST_P(FallingBody, ReactsToWhatItLandsOn) {
  const FallCase& c = GetParam();
  CartGame game(3);
  game.level->spiderPouf = &game.create("SpiderPouf");
  game.level->spiderPouf->setActive(false);
  game.level->characterPouf = &game.create("CharacterPouf");
  game.level->characterPouf->setActive(false);
  // This spider stands apart from the ground the stone hits. In the row named "spider" the object
  // carrying the SpiderController must vanish, though the stone never touches it.
  GameObject& spider = game.create("spiderBody");
  spider.addComponent<SpiderController>();

  GameObject& ground = game.create(c.target);
  // Far along the track, clear of the cart at the origin. The top of the ground is at -4.5 and the
  // underside of the stone at -0.5, so it falls 4 units before it lands.
  ground.transform().setPosition({20, -5, 0});
  ground.addComponent<Rigidbody2D>().bodyType = BodyType2D::Static;
  ground.addComponent<BoxCollider2D>().size = {6, 1};
  GameObject& stone = game.create("Stone");
  stone.transform().setPosition({20, 0, 0});
  stone.addComponent<Rigidbody2D>();
  stone.addComponent<BoxCollider2D>().size = {1, 1};
  stone.addComponent<RigidBodyObject>();

  game.run(2.0f);
  // The stone disappears on the names it reacts to and stays lying on any other, for which "rock"
  // stands here.
  EXPECT_EQ(!stone.activeSelf(), std::string(c.target) != "rock");
  EXPECT_EQ(!spider.activeSelf(), c.spiderHidden);
  EXPECT_EQ(game.level->spiderPouf->activeSelf(), c.spiderPouf);
  EXPECT_EQ(game.level->characterPouf->activeSelf(), c.characterPouf);
  EXPECT_EQ(game.gm->isLevelFailed, c.loses);
}

INSTANTIATE_TEST_SUITE_P(Targets, FallingBody,
                         ::testing::Values(FallCase{"spider", true, true, false, false},
                                           FallCase{"track", false, false, false, false},
                                           FallCase{"miningCart", false, false, true, true},
                                           FallCase{"rock", false, false, false, false}),
                         [](const auto& info) { return std::string(info.param.target); });

// With two spiders a boulder once crushed whichever was found first, not the one it fell on.
TEST(FallingBody, CrushesTheSpiderItLandsOnOfTwo) {
  CartGame game(14);
  auto spiderAt = [&](float x) -> GameObject& {
    GameObject& s = game.create("spider");
    s.transform().setPosition({x, -5, 0});
    s.addComponent<SpiderController>();
    // Kinematic, so that gravity does not pull the spiders away from under the boulder before it
    // arrives.
    s.addComponent<Rigidbody2D>().bodyType = BodyType2D::Kinematic;
    s.addComponent<BoxCollider2D>().size = {1.2f, 1.2f};
    return s;
  };
  // The spider that must survive is created first, so a search that takes the first one found
  // would pick the wrong one. The boulder falls straight above the other, ten units away, and
  // cannot touch this one.
  GameObject& near = spiderAt(10);
  GameObject& far = spiderAt(20);
  GameObject& stone = game.create("Stone");
  stone.transform().setPosition({20, 0, 0});
  stone.addComponent<Rigidbody2D>();
  stone.addComponent<CircleCollider2D>().radius = 0.4f;
  stone.addComponent<RigidBodyObject>();
  game.run(2.0f);
  EXPECT_FALSE(stone.activeSelf());
  EXPECT_FALSE(far.activeSelf()) << "the one under the boulder";
  EXPECT_TRUE(near.activeSelf());
}

}  // namespace
}  // namespace fp::test
