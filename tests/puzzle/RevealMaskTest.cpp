/*
 * Tests the reveal masks that stand for flowing liquid: how they grow, hand over to the next mask
 * and end in a reaction, a win or a loss. A shared fixture wires two masks, a character and a
 * spider, and a test adds the control, fire, ice or distortion it needs before starting the flow.
 * Growth is linear in time, so a frame count translates into a mask scale and the thresholds can
 * be checked from both sides. Distortions advance by physics step instead and are measured against
 * a step counter.
 */
#include <gtest/gtest.h>

#include "LiquidFixture.h"
#include "platform/render/BlackHoleEffect.h"
#include "platform/render/LiquifyEffect.h"
#include "platform/tween/Tween.h"
#include "props/DirectionChanger.h"
#include "puzzle/AlphaMaskObject.h"
#include "puzzle/MovePinObject.h"
#include "puzzle/ValveOpen.h"

using namespace fp;
using fp::test::LiquidGame;

namespace {

// A flow of two reveal masks (first, then next) ending at a character and a spider.
struct MaskGame : LiquidGame {
  // The target of 2 with a single spider in the scene keeps one freeze from completing the level,
  // so a test can check the reaction apart from the win. The masks are linked both ways, and the
  // second starts hidden so that its appearance proves the hand-over.
  explicit MaskGame(int level = 1) : LiquidGame(level) {
    cc = &character();
    spiderCtl = &spider();
    lm->target = 2;
    first = &makeMask("First");
    first->isFirstObject = true;
    first->characterAnimations = &cc->gameObject();
    first->spiderAnimations = &spiderCtl->gameObject();
    next = &makeMask("Next");
    next->previousMakObject = &first->gameObject();
    next->gameObject().setActive(false);
    first->nextMaskObject = &next->gameObject();
  }
  AlphaMaskObject& makeMask(const std::string& name) {
    GameObject& o = create(name);
    auto& m = o.addComponent<AlphaMaskObject>();
    m.maskObject = &o.createChild("Mask");
    return m;
  }
  // Runs frames, starting the first mask every frame as an open pin does.
  void flow(int n) {
    // Only the first mask is started here; the second has to be started by the flow itself.
    // Repeated starts must not restart or stack the growth.
    for (int i = 0; i < n; ++i) {
      first->CheckMaskScale();
      frames(1);
    }
  }
  float scaleY() const { return first->maskObject->transform().localScale().y; }
  bool scared() const { return poseShown(*cc, 1); }

  CharacterController* cc = nullptr;
  SpiderController* spiderCtl = nullptr;
  AlphaMaskObject* first = nullptr;
  AlphaMaskObject* next = nullptr;
};

TEST(AlphaMaskObject, AFirstMaskGrowsTo25InOneSecondAndFinishesOnce) {
  MaskGame game;
  game.frames(1);
  int doneAtFrame = -1;
  float yWhenDone = 0;
  for (int f = 1; f <= 70; ++f) {
    game.flow(1);
    if (game.first->flowDone && doneAtFrame < 0) {
      doneAtFrame = f;
      yWhenDone = game.scaleY();
    }
    if (!game.first->flowDone) { EXPECT_FALSE(game.next->gameObject().activeSelf()) << f; }
  }
  EXPECT_FLOAT_EQ(game.scaleY(), 25.0f);
  EXPECT_FLOAT_EQ(game.first->maskObject->transform().localScale().x, 25.0f);
  // Scale y runs from 1 to 25, or 0.4 a frame, so it reaches 23 after 22 / 0.4 = 55 frames. A step
  // of 0.4 also explains why the value seen on finishing stays below 23.5.
  EXPECT_NEAR(doneAtFrame, 55, 1) << "y reaches 23 at 22/24 of the second";
  EXPECT_GE(yWhenDone, 23.0f);
  EXPECT_LT(yWhenDone, 23.5f);
  EXPECT_EQ(game.log.count("ProgeressDone"), 1);
  EXPECT_TRUE(game.next->gameObject().activeSelf());
  EXPECT_EQ(Tween::count(*game.next->maskObject), 1) << "started again and again, grown once";
  EXPECT_FALSE(game.next->flowDone) << "the next stretch is still growing";
  // The second mask has had about 15 frames so far; 60 more take it past the 55 it needs.
  game.flow(60);
  EXPECT_TRUE(game.next->flowDone);
  EXPECT_EQ(game.log.count("ProgeressDone"), 2);
}

enum class Control { gate, directionSwitch, valve };

// One row of the table: the level, the control and the state it is left in, then the two expected
// reactions.
struct EndCase {
  int level;
  Control control;
  bool controlOpen;
  bool scared;
  bool spiderFrozen;
};

// Builds a fresh game for one row, so no state carries over between rows. The control is attached
// and given its first frame before it is pressed, and its state is settled before the flow starts,
// since the ending reads it when the liquid arrives.
void runEnding(const EndCase& c) {
  MaskGame game(c.level);
  GameObject& ctl = game.create("Control");
  switch (c.control) {
    case Control::gate: {
      auto& gate = ctl.addComponent<MovePinObject>();
      game.first->movingPin = &ctl;
      game.frames(1);
      if (c.controlOpen) LiquidGame::press(gate);
      break;
    }
    case Control::directionSwitch: {
      auto& sw = ctl.addComponent<DirectionChanger>();
      sw.changeAnimOnClick = true;
      game.first->changeDirectionObj = &ctl;
      game.frames(1);
      LiquidGame::press(sw);  // left, open
      if (!c.controlOpen) LiquidGame::press(sw);  // right, close
      break;
    }
    case Control::valve: {
      auto& valve = ctl.addComponent<ValveOpen>();
      valve.changeAnimOnClick = true;
      valve.close = true;
      game.first->valveObject = &ctl;
      game.frames(1);
      if (c.controlOpen) LiquidGame::press(valve);
      break;
    }
  }
  // Finishing takes about 55 frames, so 70 leave room for the reaction to show.
  game.flow(70);
  const auto label = ::testing::Message() << "level " << c.level << " control " << static_cast<int>(c.control)
                                          << (c.controlOpen ? " open" : " shut");
  EXPECT_EQ(game.scared(), c.scared) << label;
  EXPECT_EQ(game.spiderCtl->isKilled, c.spiderFrozen) << label;
  EXPECT_FALSE(game.gm->isLevelComplete) << label << ": one spider of two";
}

TEST(AlphaMaskObject, TheControlsAsLeftDecideWhoTheLiquidReaches) {
  // The level number matters as much as the control. A shut gate scares the character on level 5
  // but does nothing on 18; a shut switch freezes the spider on 17 and 33 but not on 18 or 5; an
  // open valve freezes it on 27 but not on 28.
  const EndCase cases[] = {
      {4, Control::gate, true, false, true},   // an open gate sends the ice to the spider
      {4, Control::gate, false, true, false},
      {5, Control::gate, true, false, false},  // elsewhere it only spares the character
      {5, Control::gate, false, true, false},
      {18, Control::gate, false, false, false},
      {17, Control::directionSwitch, false, false, true},
      {17, Control::directionSwitch, true, true, false},
      {33, Control::directionSwitch, false, false, true},
      {18, Control::directionSwitch, true, true, false},
      {18, Control::directionSwitch, false, false, false},
      {5, Control::directionSwitch, false, false, false},
      {27, Control::valve, true, false, true},
      {27, Control::valve, false, false, false},
      {28, Control::valve, true, false, false},
  };
  for (const EndCase& c : cases) runEnding(c);
}

// The gate stays shut, which scares the character, while the open valve freezes the spider. The
// first freeze lowers target from 2 to 1 and the second wins without lowering it again. With the
// valve alone, the level 27 row above stays incomplete.
TEST(AlphaMaskObject, BothReactionsLeftSetFreezeTheSpiderAgainOnTheNextStep) {
  MaskGame game(27);
  GameObject& gateObj = game.create("Gate");
  gateObj.addComponent<MovePinObject>();
  GameObject& valveObj = game.create("Valve");
  auto& valve = valveObj.addComponent<ValveOpen>();
  valve.changeAnimOnClick = true;
  valve.close = true;
  game.first->movingPin = &gateObj;
  game.first->valveObject = &valveObj;
  game.frames(1);
  LiquidGame::press(valve);
  game.flow(70);
  EXPECT_TRUE(game.scared());
  EXPECT_EQ(game.lm->target, 1) << "counted once";
  EXPECT_TRUE(game.gm->isLevelComplete) << "the second freeze of a counted spider wins";
  EXPECT_FALSE(game.first->setAnimation);
  EXPECT_FALSE(game.first->setSpiderAnimation);
}

// The switch comes at 25 - 4 = 21, between the two samples of 19 and 21.8, and before the flow
// finishes at 23.
TEST(AlphaMaskObject, TheFireTurnsToSmokeAtYScaleMinus4) {
  MaskGame game;
  game.first->fireParticle = &game.create("Fire");
  game.first->fireDisableParticle = &game.create("Smoke");
  game.first->fireDisableParticle->setActive(false);
  game.frames(1);
  game.flow(45);  // y = 19
  EXPECT_TRUE(game.first->fireParticle->activeSelf());
  EXPECT_FALSE(game.first->fireDisableParticle->activeSelf());
  game.flow(7);  // y = 21.8
  EXPECT_FALSE(game.first->fireParticle->activeSelf());
  EXPECT_TRUE(game.first->fireDisableParticle->activeSelf());
  EXPECT_FALSE(game.first->flowDone);
}

struct IceGame : MaskGame {
  // Without a next mask the flow ends in the ice sequence. The ice mask starts at full scale
  // because the ending shrinks it; the objects hidden here are those the ending must show itself.
  explicit IceGame(bool exhaust) {
    lm->isExhaustAndSpiderLevel = exhaust;
    first->nextMaskObject = nullptr;
    first->scaleDownMaskObject = &first->gameObject().createChild("ScaleDown");
    first->bgIce = &create("BgIce");
    first->bgIceMask = &create("BgIceMask");
    first->bgIceMask->transform().setLocalScale({25, 25, 1});
    first->bgIceScaleDownMask = &create("BgIceScaleDown");
    first->circleTwist = &create("Twist");
    first->circleTwist->addComponent<SpriteRenderer>();
    twist = &first->circleTwist->addComponent<BlackHoleEffect>();
    for (GameObject* o : {first->bgIce, first->bgIceMask, first->circleTwist}) o->setActive(false);
    frames(1);
  }
  BlackHoleEffect* twist = nullptr;
};

TEST(AlphaMaskObject, TheIceEndingWinsOrLosesOnAnExhaustAndSpiderLevel) {
  for (bool exhaust : {false, true}) {
    IceGame game(exhaust);
    game.flow(60);
    EXPECT_FALSE(game.first->scaleDownMaskObject->activeSelf()) << exhaust;
    EXPECT_TRUE(game.first->bgIce->activeSelf()) << exhaust;
    EXPECT_TRUE(game.first->bgIceMask->activeSelf()) << exhaust;
    game.flow(30);  // the ice mask is about halfway down
    EXPECT_FALSE(game.first->circleTwist->activeSelf()) << exhaust;
    EXPECT_FALSE(game.gm->isLevelComplete || game.gm->isLevelFailed) << exhaust;
    game.flow(60);
    EXPECT_TRUE(game.first->circleTwist->activeSelf()) << exhaust;
    for (GameObject* o : {game.first->bgIce, game.first->bgIceMask, game.first->bgIceScaleDownMask})
      EXPECT_FALSE(o->activeSelf()) << exhaust << " " << o->name();
    // The two bounds together show that the shrink was nearly through and then stopped: the scale
    // keeps the value it had when the mask was hidden.
    EXPECT_LE(game.first->bgIceMask->transform().localScale().x, 3.3f);
    EXPECT_GT(game.first->bgIceMask->transform().localScale().x, 2.5f) << "hiding the ice mask ended its shrink";
    EXPECT_EQ(game.gm->isLevelComplete, !exhaust);
    EXPECT_EQ(game.gm->isLevelFailed, exhaust);
    EXPECT_TRUE(game.log.contains("call here"));
  }
}

// Counts steps through the same kind of hook, because about 50 physics steps fall in 60 frames and
// expected strengths must use the real count.
struct StepCounter : Component {
  void onPhysicsStep() override { ++steps; }
  int steps = 0;
};

TEST(AlphaMaskObject, DistortionsGrowByTheirStepEachPhysicsStepAndStopJustPastTheirCap) {
  MaskGame game;
  auto& counter = game.create("Counter").addComponent<StepCounter>();
  GameObject& img = game.create("LiquidPicture");
  img.addComponent<SpriteRenderer>();
  auto& liquify = img.addComponent<LiquifyEffect>();
  game.first->liquifyImg = &img;
  GameObject& twistObj = game.create("Twist");
  twistObj.addComponent<SpriteRenderer>();
  auto& twist = twistObj.addComponent<BlackHoleEffect>();
  twistObj.setActive(false);
  game.first->circleTwist = &twistObj;
  game.first->CheckMaskScale();
  EXPECT_TRUE(game.first->liquify);
  game.run(1.0f);
  EXPECT_NEAR(counter.steps, 50, 1);
  EXPECT_NEAR(liquify.strength, 0.002f * counter.steps, 1e-4f);
  EXPECT_EQ(twist.distortion, 0.0f) << "a hidden swirl does not turn";
  twistObj.setActive(true);
  const int before = counter.steps;
  game.run(0.5f);
  EXPECT_NEAR(twist.distortion, 0.03f * (counter.steps - before), 1e-4f);
  // Strength needs about 500 steps to reach 1.0 and has had some 675 by now; distortion passes 1.6
  // on its 54th step, at 1.62. Growth stops after the cap is crossed, without clamping, so the
  // overshoot is at most one step.
  game.run(12.0f);
  EXPECT_GT(liquify.strength, 1.0f);
  EXPECT_LE(liquify.strength, 1.0f + 0.002f + 1e-4f);
  EXPECT_GT(twist.distortion, 1.6f);
  EXPECT_LE(twist.distortion, 1.6f + 0.03f + 1e-4f);
}

}  // namespace
