/*
 * Checks how a level is decided by a tool, a counted pin or a spider left alive, and what the
 * cart, character, badge, bubbles and cameras do as a result. Most tests build a CartGame for a
 * level number, make one choice and then read the win and loss flags together with the cart and
 * the pose. Delayed effects are checked from both sides: just before they are due nothing may have
 * happened, and just after they must have. Where the cart's start matters, it is first stopped by
 * hand, so that later movement can only come from the decision.
 */
#include <gtest/gtest.h>

#include "CartFixture.h"
#include "platform/render/Animator.h"
#include "platform/render/CameraFollow.h"
#include "platform/scene/Camera.h"
#include "props/CameraShake.h"
#include "puzzle/PullPinNormal.h"
#include "puzzle/PullPinRotate.h"
#include "puzzle/SpiderController.h"

namespace fp::test {
namespace {

// Runs until `seconds` after `start` (game time).
void runUntil(TestGame& game, float start, float seconds) {
  while (Time::time() < start + seconds - 1e-4f) game.frames(1);
}

// A tool that loses the level: the method that uses it, and the index in Objects of the one prop
// that must stay visible.
struct LosingTool {
  const char* name;
  void (NewLevelManager::*use)();
  size_t prop;
};

// Named by the tool, so each tool runs as a test of its own.
class LosingTools : public ::testing::TestWithParam<LosingTool> {};

TEST_P(LosingTools, ReportTheLossAndGrowTheBadge1Point5SecondsAfterThePress) {
  CartGame game(2);
  const LosingTool& tool = GetParam();
  // Read before the tool is used, so both sides of the 1.5 s mark are measured from the press and
  // not from the end of an earlier run.
  const float pressed = Time::time();
  (game.level->*tool.use)();
  // Exactly one of the three props shows. The option images stop taking presses at once, so a
  // second tool cannot be chosen while the loss is pending.
  for (size_t i = 0; i < 3; ++i) EXPECT_EQ(game.level->Objects[i]->activeSelf(), i == tool.prop) << i;
  for (Image* img : game.level->allOptionImages) EXPECT_FALSE(img->raycastTarget);
  EXPECT_FALSE(game.level->chatHead[0]->activeSelf());
  EXPECT_TRUE(game.badge->activeSelf());
  EXPECT_EQ(game.pose(), Pose::frozen);  // the shock pose

  runUntil(game, pressed, 1.45f);
  EXPECT_FALSE(game.gm->isLevelFailed);
  // The badge has been active since the press but has no size; it starts to grow only when the
  // loss is reported.
  EXPECT_FLOAT_EQ(game.badge->transform().localScale().x, 0.0f);
  runUntil(game, pressed, 1.55f);
  EXPECT_TRUE(game.gm->isLevelFailed);
  EXPECT_GT(game.badge->transform().localScale().x, 0.0f);
  game.run(0.5f);
  EXPECT_FLOAT_EQ(game.badge->transform().localScale().x, 1.0f);
  EXPECT_FALSE(game.gm->isLevelComplete);
}

// Index 0 is missing here because it belongs to the dynamite, the tool that wins, which has its
// own test below.
INSTANTIATE_TEST_SUITE_P(Tools, LosingTools,
                         ::testing::Values(LosingTool{"Hammer", &NewLevelManager::UseHammer, 1},
                                           LosingTool{"Shovel", &NewLevelManager::UseShovel, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ToolChoice, DynamiteWinsOneSecondAfterThePressAndStartsTheCart) {
  CartGame game(2);
  game.run(2.1f);
  game.cart->Stop();
  const float pressed = Time::time();
  game.level->ExplodeObstacles();
  EXPECT_TRUE(game.level->dynamite->activeSelf());
  EXPECT_TRUE(game.level->Objects[0]->activeSelf());
  EXPECT_FALSE(game.level->Objects[1]->activeSelf());
  EXPECT_FALSE(game.level->Objects[2]->activeSelf());
  for (Image* img : game.level->allOptionImages) EXPECT_FALSE(img->raycastTarget);

  // Checks at 0.95 s and 1.05 s enclose the one second delay; until it ends, neither the win nor
  // the cart may start.
  runUntil(game, pressed, 0.95f);
  EXPECT_FALSE(game.gm->isLevelComplete);
  EXPECT_FALSE(game.cart->isMoving);
  runUntil(game, pressed, 1.05f);
  EXPECT_TRUE(game.gm->isLevelComplete);
  EXPECT_TRUE(game.cart->isMoving);
  // At its cruising speed from the win, then speeding up as it rolls out.
  EXPECT_GE(game.cart->speed, 3.0f);
  // The check comes about 0.05 s after the win, so the cart can have gained no more than roughly
  // 0.06 s of acceleration over its cruising speed of 3.
  EXPECT_LE(game.cart->speed, 3.0f + ObjectMovement::kRollOutAcceleration * 0.06f);
  EXPECT_FALSE(game.level->dynamite->activeSelf());
  EXPECT_TRUE(game.level->blastObj->activeSelf());
  // The obstacle is hidden by a fully transparent colour, not by switching its object off.
  EXPECT_EQ(game.level->Objects[0]->getComponent<SpriteRenderer>()->color, (Color{0, 0, 0, 0}));
  EXPECT_EQ(game.pose(), Pose::happy);
  EXPECT_FALSE(game.gm->isLevelFailed);
}

// A level decided by pins: how many presses it takes, and whether its pins are the rotating blade
// kind or the plain kind.
struct PinLevel {
  const char* name;
  int level;
  int decidingPin;  // 1-based
  bool rotating;
};

class PinDrivenLevels : public ::testing::TestWithParam<PinLevel> {};

// Three pins are built on every level, more than any of them needs, so it is the count of presses
// that decides and not running out of pins.
TEST_P(PinDrivenLevels, DecideOnTheirCountedPinAndStartTheCart) {
  const PinLevel& c = GetParam();
  CartGame game(c.level);
  game.run(2.1f);
  game.cart->Stop();
  std::vector<Component*> pins;
  for (int i = 0; i < 3; ++i) {
    GameObject& o = game.levelObj->createChild("Pin" + std::to_string(i));
    if (c.rotating) {
      // A rotating pin is given its cart, its own object as the parent to turn, and a blade with
      // an Animator.
      auto& p = o.addComponent<PullPinRotate>();
      p.cart = game.cartObj;
      p.pinParent = &o;
      p.rotateAngle = 90;
      p.animatedBlade = &o.createChild("Blade");
      p.animatedBlade->addComponent<Animator>();
      pins.push_back(&p);
    } else {
      auto& p = o.addComponent<PullPinNormal>();
      // The same flag is set on level 4, where the first press already decides: the pin reports
      // its press and the level number picks the rule.
      p.checkLevel3Count = true;
      pins.push_back(&p);
    }
  }
  // One frame lets the new components start before they are pressed.
  game.frames(1);
  for (int i = 1; i <= 3; ++i) {
    pins[static_cast<size_t>(i - 1)]->onPress({});
    // On level 7, for example, pin 1 must leave the level open, the cart still and the pose idle,
    // and pin 2 changes all three at once.
    const bool decided = i >= c.decidingPin;
    EXPECT_EQ(game.gm->isLevelComplete, decided) << "after pin " << i;
    EXPECT_EQ(game.cart->isMoving, decided) << "after pin " << i;
    EXPECT_EQ(game.pose(), decided ? Pose::happy : Pose::idle) << "after pin " << i;
    if (i >= c.decidingPin) break;
  }
  // Level 3 logs its running count, so each of the two presses must have been counted exactly
  // once.
  if (c.level == 3) {
    EXPECT_EQ(game.log.count("check 1"), 1);
    EXPECT_EQ(game.log.count("check 2"), 1);
  }
}

INSTANTIATE_TEST_SUITE_P(Levels, PinDrivenLevels,
                         ::testing::Values(PinLevel{"Level3OnTheSecondPin", 3, 2, false},
                                           PinLevel{"Level4OnTheFirstPin", 4, 1, false},
                                           PinLevel{"Level7OnTheSecondBladePin", 7, 2, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The parameter is the level number, 3 or 4.
class SpiderLeft : public ::testing::TestWithParam<int> {};

// A boulder still falling when the way opened crushed the spider before the cart met it, and the
// level was never decided: the shocked run now loses after 4 s when nothing else has.
TEST_P(SpiderLeft, StartsTheCartInShockAndLosesWhenNothingElseDecides) {
  CartGame game(GetParam());
  GameObject& spider = game.create("spider");
  spider.addComponent<SpiderController>();
  game.run(2.1f);
  game.cart->Stop();
  // The same counts as for the pins above: level 3 acts on the second call, level 4 on the first.
  const int presses = GetParam() == 3 ? 2 : 1;
  for (int i = 0; i < presses; ++i) GetParam() == 3 ? game.level->CheckForLevel3() : game.level->CheckForLevel4();
  EXPECT_TRUE(game.cart->isMoving);
  EXPECT_EQ(game.pose(), Pose::frozen);
  game.run(0.5f);
  // The spider goes while the cart is already rolling, so it can no longer end the level itself.
  spider.setActive(false);
  // 0.5 + 3.4 is 3.9 s since the way opened, just short of the 4 s limit; the next 0.2 s brings it
  // to 4.1.
  game.run(3.4f);
  EXPECT_FALSE(game.gm->isLevelComplete);
  EXPECT_FALSE(game.gm->isLevelFailed);
  game.run(0.2f);
  EXPECT_TRUE(game.gm->isLevelFailed);
  EXPECT_FALSE(game.gm->isLevelComplete);
}

INSTANTIATE_TEST_SUITE_P(Levels, SpiderLeft, ::testing::Values(3, 4));

// Built without CartGame so that the test owns the camera and can see each component being
// switched. The follow starts disabled and the shake enabled, the reverse of what is expected
// after one second.
TEST(ToolChoice, SetCamerasOnceAfterOneSecondAndSwitchLevelAfterEveryActivation) {
  TestGame game;
  GameObject& camObj = game.create("Main Camera");
  camObj.setTag("MainCamera");
  camObj.addComponent<Camera>();
  auto& shake = camObj.addComponent<CameraShake>();
  auto& follow = camObj.addComponent<CameraFollow>();
  follow.setEnabled(false);
  GameObject& lv = game.create("Level");
  auto& level = lv.addComponent<NewLevelManager>();
  level.currentLevel = 1;
  level.targetFollow = &game.create("Cart");
  GameObject& bubble0 = lv.createChild("Bubble0");
  bubble0.setActive(false);
  // Starts with no size, so the full scale checked later can only come from the growth.
  bubble0.transform().setLocalScale({0, 0, 1});
  level.chatHead = {&bubble0};
  level.level1Options_1 = &lv.createChild("Options");

  game.run(0.95f);
  // The instance is available well before the one second wait is over; the camera is not.
  EXPECT_EQ(NewLevelManager::_instance, &level);
  EXPECT_EQ(level.mainCamera, nullptr);
  EXPECT_TRUE(level.level1Options_1->activeSelf());
  game.run(0.1f);
  EXPECT_EQ(level.mainCamera, &camObj);
  EXPECT_FALSE(shake.enabled());
  EXPECT_TRUE(follow.enabled());
  EXPECT_EQ(follow.target.get(), level.targetFollow);
  EXPECT_FALSE(level.level1Options_1->activeSelf());
  EXPECT_TRUE(bubble0.activeSelf());
  game.run(1.6f);  // 0.5 s wait, 1 s elastic grow
  EXPECT_FLOAT_EQ(bubble0.transform().localScale().x, 1.0f);

  // Again on each activation; the cameras are not set again.
  shake.setEnabled(true);
  level.level1Options_1->setActive(true);
  // Switching the level off and on starts a fresh one second wait for the options, again checked
  // at 0.95 s and 1.05 s.
  lv.setActive(false);
  lv.setActive(true);
  game.run(0.95f);
  EXPECT_TRUE(level.level1Options_1->activeSelf());
  game.run(0.1f);
  EXPECT_FALSE(level.level1Options_1->activeSelf());
  EXPECT_TRUE(shake.enabled());
}

// The cart stops by itself at the obstacle within the 3 s. The following 1.6 s covers the bubble's
// 0.5 s wait and its 1 s of growth.
TEST(ToolChoice, Level1StopGrowsTheSecondBubbleAndShowsTheTutorial) {
  CartGame game(1, 1);
  game.obstacle("l2Pin", 8.0f);
  game.run(3.0f);
  ASSERT_TRUE(game.cart->isStop);
  EXPECT_TRUE(game.level->chatHead[1]->activeSelf());
  EXPECT_TRUE(game.tutorial->activeSelf());
  game.run(1.6f);
  EXPECT_FLOAT_EQ(game.level->chatHead[1]->transform().localScale().x, 1.0f);
}

TEST(ToolChoice, Level2StopRaisesTheOptionsPanelFrom20UnitsBelow) {
  CartGame game(2);
  GameObject& panel = *game.level->level1Options_1;
  // Set before the first frame, as this is the height the panel must return to: it starts at -4 -
  // 20 = -24 and ends at -4.
  panel.transform().setPosition({0, -4, 0});
  game.run(1.1f);
  EXPECT_FALSE(panel.activeSelf());  // SwitchLevel hid it
  game.run(1.0f);
  game.cart->Stop();
  EXPECT_TRUE(panel.activeSelf());
  EXPECT_FLOAT_EQ(panel.transform().position().y, -24.0f);
  game.run(0.5f);
  EXPECT_NEAR(panel.transform().position().y, -24.0f, 0.4f);  // the 0.5 s wait
  // Together with the 0.5 s before it this makes 1.6 s, enough for the wait and the whole rise.
  game.run(1.1f);
  EXPECT_FLOAT_EQ(panel.transform().position().y, -4.0f);
  EXPECT_TRUE(game.log.contains("showOptions+++"));
}

}  // namespace
}  // namespace fp::test
