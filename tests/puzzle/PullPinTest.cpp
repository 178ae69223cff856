/*
 * Presses pins, a gate and a valve in a simulated game and checks what then moves, shows or hides.
 * The component tests wire objects through their public fields, run a frame so the components are
 * under way, then press and let time pass. A pull travels from PullPin through objectsToEnable to
 * a hidden ObjectMaskScript, which shows only if the segment before it has flowDone set. The last
 * test calls approachStep directly and compares single steps with worked positions.
 */
#include <gtest/gtest.h>

#include "LiquidFixture.h"
#include "app/Registration.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/tween/Tween.h"
#include "puzzle/AlphaMaskObject.h"
#include "puzzle/ApproachStep.h"
#include "puzzle/MovePinObject.h"
#include "puzzle/ObjectMaskScript.h"
#include "puzzle/PullPin.h"
#include "puzzle/ValveOpen.h"

using namespace fp;
using fp::test::LiquidGame;

namespace {

float localY(const Component& c) { return c.gameObject().transform().localPosition().y; }

// The holder gives the pin a parent, so its travel is read as a local y that starts at 0; by
// default pullPos lies at 1 and openPos at 2.
PullPin& makePin(LiquidGame& game, const std::string& name, float openPos = 2, float pullPos = 1) {
  GameObject& holder = game.create(name + "Holder");
  auto& pin = holder.createChild(name).addComponent<PullPin>();
  pin.openPos = openPos;
  pin.pullPos = pullPos;
  return pin;
}

// A segment whose predecessor is already done (its flowDone set as a level sets it).
ObjectMaskScript& makeSegment(LiquidGame& game, const std::string& name, GameObject* last, PullPin* pin) {
  GameObject& o = game.create(name);
  auto& seg = o.addComponent<ObjectMaskScript>();
  seg.lastObject = last;
  seg.currentPin = pin ? &pin->gameObject() : nullptr;
  o.setActive(false);
  return seg;
}

TEST(PullPin, StillSlidingBackItCannotBePulledUntilAtRest) {
  LiquidGame game;
  auto& pin = makePin(game, "Pin");
  game.frames(1);
  EXPECT_TRUE(pin.close);
  LiquidGame::press(pin);
  EXPECT_TRUE(pin.open);
  game.run(0.5f);
  EXPECT_NEAR(localY(pin), 2.0f, 0.01f);
  LiquidGame::press(pin);  // back in
  // One frame takes the pin from 2.0 to 1.0, still 1.0 away from rest, so the next press falls
  // inside the closing slide.
  game.frames(1);
  EXPECT_NEAR(localY(pin), 1.0f, 0.01f) << "half the way home in one frame";
  LiquidGame::press(pin);
  EXPECT_FALSE(pin.open) << "not home yet: the press only keeps it closing";
  EXPECT_TRUE(pin.close);
  game.run(1.0f);
  LiquidGame::press(pin);
  EXPECT_TRUE(pin.open);
  EXPECT_FALSE(pin.close);
}

TEST(PullPin, TwoLockPinsGiveBothStepsInOneFrame) {
  LiquidGame game;
  auto& pin = makePin(game, "Pin", 5, 1);
  auto& pulledLock = makePin(game, "LockA");
  auto& shutLock = makePin(game, "LockB");
  pin.lockPinObjects = {&pulledLock.gameObject(), &shutLock.gameObject()};
  game.frames(1);
  LiquidGame::press(pulledLock);
  LiquidGame::press(pin);
  game.frames(1);
  // The pulled lock gives the fast step, which ends at 0.2; the shut lock gives the slow one, 0.01
  // of the 0.8 left to pullPos 1, for 0.208 in all. Two steps both measured from 0 would give
  // 0.21, which the tolerance tells apart.
  const float afterFast = 0.2f;
  EXPECT_NEAR(localY(pin), afterFast + (1 - afterFast) * 0.01f, 1e-5f);
}

TEST(PullPin, BlockedPinCreepsTowardsPullPos) {
  LiquidGame game;
  auto& pin = makePin(game, "Pin", 5, 1);
  auto& lock = makePin(game, "Lock");
  pin.lockPinObjects = {&lock.gameObject()};
  game.frames(1);
  LiquidGame::press(pin);
  game.frames(1);
  EXPECT_NEAR(localY(pin), 0.01f, 1e-6f);
}

// The segment behind a pin shows once its predecessor is done: in the frame of the pull when the
// pin's lock pin is pulled, 0.2 s after the pull for a free pin.
TEST(PullPin, ReadySegmentsShowAtOnceWithAPulledLockPinAndAfterTheDelayOtherwise) {
  for (bool withLock : {true, false}) {
    LiquidGame game;
    auto& pin = makePin(game, "Pin");
    auto& lock = makePin(game, "Lock");
    if (withLock) pin.lockPinObjects = {&lock.gameObject()};
    auto& done = makeSegment(game, "Seg0", nullptr, nullptr);
    done.flowDone = true;
    auto& waiting = makeSegment(game, "Seg1", nullptr, &pin);
    auto& ready = makeSegment(game, "Seg2", &done.gameObject(), &pin);
    // This predecessor replaces the null one and never gets its flowDone set, so the segment must
    // stay hidden in both passes.
    waiting.lastObject = &game.create("Unfinished").addComponent<ObjectMaskScript>().gameObject();
    pin.objectsToEnable = {&waiting.gameObject(), &ready.gameObject()};
    game.frames(1);
    // The lock goes first so that it is already open when the pin is pressed. In the second pass
    // it is pulled too, but it is not in lockPinObjects, so the pin counts as free.
    LiquidGame::press(lock);
    LiquidGame::press(pin);
    game.frames(1);
    EXPECT_EQ(ready.gameObject().activeSelf(), withLock) << withLock;
    // With frames of 1/60 s this reaches about 0.17 s after the pull, short of the 0.2 s delay;
    // the next run reaches about 0.27 s.
    game.run(0.15f);
    EXPECT_EQ(ready.gameObject().activeSelf(), withLock) << withLock;
    game.run(0.1f);
    EXPECT_TRUE(ready.gameObject().activeSelf()) << withLock;
    EXPECT_FALSE(waiting.gameObject().activeSelf()) << "its predecessor is not done";
  }
}

TEST(ObjectMaskScript, SuccessorBehindAPinStillInShowsOnlyWhenThatPinIsPulled) {
  LiquidGame game;
  auto& spider = game.spider();
  game.lm->target = 2;
  auto& cc = game.character();
  auto& pinA = makePin(game, "PinA");
  auto& pinB = makePin(game, "PinB");
  auto& seg0 = makeSegment(game, "Seg0", nullptr, nullptr);
  seg0.flowDone = true;
  auto& seg1 = makeSegment(game, "Seg1", &seg0.gameObject(), &pinA);
  // seg2 and seg3 share a predecessor and differ only in their pin, so a difference in when they
  // show comes from the pins.
  auto& seg2 = makeSegment(game, "Seg2", &seg1.gameObject(), &pinB);
  auto& seg3 = makeSegment(game, "Seg3", &seg1.gameObject(), &pinA);
  seg1.objectsToEnable = {&seg2.gameObject(), &seg3.gameObject()};
  seg1.setAnimation = true;
  seg1.setCharStatus = ObjectMaskScript::SetCharStatus::panic;
  seg1.characterAnimations = &cc.gameObject();
  seg1.setSpiderAnimation = true;
  seg1.spiderAnimations = &spider.gameObject();
  pinA.objectsToEnable = {&seg1.gameObject()};
  // seg2 is listed by its pin as well as by seg1, because either the pull or the finished
  // predecessor may come last.
  pinB.objectsToEnable = {&seg2.gameObject()};
  game.frames(1);
  LiquidGame::press(pinA);
  game.run(0.3f);
  ASSERT_TRUE(seg1.gameObject().activeSelf());
  seg1.CheckObjectsToEnable();  // the end of its flow animation
  EXPECT_TRUE(seg1.flowDone);
  EXPECT_TRUE(seg3.gameObject().activeSelf()) << "its pin is pulled";
  EXPECT_FALSE(seg2.gameObject().activeSelf()) << "its pin is still in";
  EXPECT_TRUE(LiquidGame::poseShown(cc, 2));
  EXPECT_EQ(game.lm->target, 1);
  game.run(1.0f);
  EXPECT_FALSE(seg2.gameObject().activeSelf());
  LiquidGame::press(pinB);
  game.run(0.3f);
  EXPECT_TRUE(seg2.gameObject().activeSelf());
}

// The segment's own flow animation ends with the event that finishes it, once it is shown.
TEST(ObjectMaskScript, TheEndOfItsFlowClipFinishesTheSegment) {
  // This is the one test here that reaches a method by name, through the string in a clip event,
  // and the one that fills the component registry first.
  app::registerAllComponents(ComponentRegistry::global());
  LiquidGame game;
  auto& pin = makePin(game, "Pin");
  auto& seg0 = makeSegment(game, "Seg0", nullptr, nullptr);
  seg0.flowDone = true;
  auto& seg1 = makeSegment(game, "Seg1", &seg0.gameObject(), &pin);
  auto& anim = seg1.gameObject().addComponent<Animator>();
  AnimationClip flow{.name = "flow", .length = 0.5f, .loop = false};
  flow.events.push_back({-1, "CheckObjectsToEnable"});
  anim.clips = {flow};
  pin.objectsToEnable = {&seg1.gameObject()};
  game.frames(1);
  game.run(1.0f);
  EXPECT_FALSE(seg1.flowDone) << "hidden: its clip does not play";
  LiquidGame::press(pin);
  // The segment shows 0.2 s after the pull, so its 0.5 s clip has run for only about 0.1 s here;
  // the 0.6 s that follow take it past the end.
  game.run(0.3f);
  ASSERT_TRUE(seg1.gameObject().activeSelf());
  EXPECT_FALSE(seg1.flowDone);
  game.run(0.6f);
  EXPECT_TRUE(seg1.flowDone);
}

// A gate that slides along x from 0 to pullPos 2, with one picture for each state. The constructor
// runs a frame once everything is wired, so a test can press straight away.
struct GateGame : LiquidGame {
  GateGame() {
    GameObject& holder = create("GateHolder");
    gate = &holder.createChild("Gate").addComponent<MovePinObject>();
    gate->pullPos = 2;
    gate->openObjects = {&create("OpenPic")};
    gate->closeObjects = {&create("ShutPic")};
    hint = &create("level4Tutorial");
    gm->level4Tutorial = hint;
    frames(1);
  }
  float x() const { return gate->gameObject().transform().localPosition().x; }
  MovePinObject* gate = nullptr;
  GameObject* hint = nullptr;
};

TEST(MovePinObject, TogglesOpenAndShutWithItsPicturesAndHidesTheHint) {
  GateGame game;
  EXPECT_TRUE(game.gate->isActive);
  LiquidGame::press(*game.gate);
  EXPECT_FALSE(game.hint->activeSelf());
  EXPECT_TRUE(game.gate->open);
  EXPECT_TRUE(game.gate->openObjects[0]->activeSelf());
  EXPECT_FALSE(game.gate->closeObjects[0]->activeSelf());
  game.frames(1);
  EXPECT_NEAR(game.x(), 0.3f, 1e-5f) << "0.15 of the way to 2";
  // Each frame leaves 0.85 of the distance, so after 61 frames about 0.0001 of the 2 units
  // remains, well inside the tolerance.
  game.run(1.0f);
  EXPECT_NEAR(game.x(), 2.0f, 1e-3f);
  LiquidGame::press(*game.gate);
  EXPECT_TRUE(game.gate->close);
  EXPECT_FALSE(game.gate->openObjects[0]->activeSelf());
  EXPECT_TRUE(game.gate->closeObjects[0]->activeSelf());
  game.run(1.0f);
  EXPECT_NEAR(game.x(), 0.0f, 1e-3f);
}

TEST(MovePinObject, LockedHalfOpenStaysAndIgnoresPresses) {
  GateGame game;
  LiquidGame::press(*game.gate);
  // Four frames bring the gate to 2 * (1 - 0.85^4), about 0.96, where movement towards either end
  // would show.
  game.frames(4);
  game.gate->isActive = false;  // the liquid has reached it
  const float x = game.x();
  ASSERT_GT(x, 0.5f);
  ASSERT_LT(x, 1.5f);
  LiquidGame::press(*game.gate);
  game.run(1.0f);
  EXPECT_EQ(game.x(), x);
  EXPECT_TRUE(game.gate->open);
}

// A shut valve that may open, on a level the test chooses. The mask entry is hidden before the
// first frame and has a gate on its stretch, so a test can see both whether the valve started the
// mask and whether that locked the gate.
struct ValveGame : LiquidGame {
  explicit ValveGame(int level) : LiquidGame(level) {
    valve = &create("Valve").addComponent<ValveOpen>();
    valve->close = true;
    valve->canOpen = true;
    valve->valveObjLeft = &create("ValveShut");
    valve->valveObjRight = &create("ValveOpenPic");
    valve->openObjects = {&create("OpenList")};
    valve->closeObjects = {&create("CloseList")};
    GameObject& entry = create("Mask1");
    mask = &entry.addComponent<AlphaMaskObject>();
    mask->isFirstObject = true;
    mask->maskObject = &entry.createChild("Mask");
    mask->movingPin = &create("Gate");
    gate = &mask->movingPin->addComponent<MovePinObject>();
    entry.setActive(false);
    valve->objectsToEnable = {&entry};
    frames(1);
  }
  // Degrees in (-180, 180].
  float turn() const {
    const float z = valve->gameObject().transform().eulerAngles().z;
    // 300 becomes -60, so a turn in the wrong direction reads as negative.
    return z > 180 ? z - 360 : z;
  }
  ValveOpen* valve = nullptr;
  AlphaMaskObject* mask = nullptr;
  MovePinObject* gate = nullptr;
};

TEST(ValveOpen, Level37OpensOnceAndStartsItsFirstMask) {
  ValveGame game(37);
  LiquidGame::press(*game.valve);
  EXPECT_TRUE(game.valve->open);
  EXPECT_FALSE(game.valve->canOpen);
  EXPECT_TRUE(game.valve->close) << "close stays set on level 37";
  EXPECT_TRUE(game.mask->gameObject().activeSelf());
  EXPECT_FALSE(game.gate->isActive) << "the gate on the stretch is locked";
  EXPECT_EQ(Tween::count(*game.mask->maskObject), 1);
  game.run(0.6f);
  EXPECT_NEAR(game.turn(), 60.0f, 0.01f);

  // Hidden by hand so that a second start would be noticed: it would make the mask active again.
  game.mask->gameObject().setActive(false);
  LiquidGame::press(*game.valve);
  game.frames(1);
  EXPECT_FALSE(game.mask->gameObject().activeSelf()) << "a second press changes nothing";
  EXPECT_TRUE(game.valve->open);
}

TEST(ValveOpen, Level27TogglesOnEveryPressWithItsPictures) {
  ValveGame game(27);
  // The third press shows that a valve shut again can still open, and the loop ends open, the
  // state in which a mask could have started.
  for (bool expectOpen : {true, false, true}) {
    LiquidGame::press(*game.valve);
    game.run(0.6f);
    EXPECT_EQ(game.valve->open, expectOpen);
    EXPECT_EQ(game.valve->close, !expectOpen);
    EXPECT_EQ(game.valve->valveObjLeft->activeSelf(), !expectOpen);
    EXPECT_EQ(game.valve->valveObjRight->activeSelf(), expectOpen);
    EXPECT_EQ(game.valve->openObjects[0]->activeSelf(), !expectOpen) << "opening hides openObjects";
    EXPECT_EQ(game.valve->closeObjects[0]->activeSelf(), expectOpen);
    EXPECT_NEAR(game.turn(), expectOpen ? 60.0f : 0.0f, 0.01f);
  }
  EXPECT_FALSE(game.mask->gameObject().activeSelf()) << "only level 37 starts masks";
}

// The valve is shut with canOpen set, just as on levels 27 and 37, so the level number alone makes
// the press do nothing.
TEST(ValveOpen, OtherLevelsIgnorePresses) {
  ValveGame game(12);
  LiquidGame::press(*game.valve);
  game.frames(1);
  EXPECT_FALSE(game.valve->open);
  EXPECT_TRUE(game.valve->close);
  EXPECT_TRUE(game.valve->valveObjLeft->activeSelf());
  EXPECT_FALSE(game.mask->gameObject().activeSelf());
}

}  // namespace

// A fixed fraction of what is left each frame, scaled by the time scale, never past the target;
// depth goes back to 0.
TEST(ApproachStep, CoversAFractionOfTheRemainingWayTimesTheTimeScale) {
  LiquidGame game;
  Transform& t = game.create("Pin").transform();
  struct Case {
    glm::vec3 from;
    glm::vec2 to;
    float fraction, timeScale;
    glm::vec3 expected;
  };
  // 10 * 0.04 is 0.4, and half the time scale makes it 0.2. The third case is already at its
  // target, so only the depth changes, from 3 to 0. In the last, 0.5 * 4 is a factor of 2, which
  // would land on (8, -16) if the step did not stop at (4, -8).
  for (const Case& c : {Case{{0, 0, 0}, {0, 10}, 0.04f, 1.0f, {0, 0.4f, 0}},
                        Case{{0, 0, 0}, {0, 10}, 0.04f, 0.5f, {0, 0.2f, 0}},
                        Case{{2, 5, 3}, {2, 5}, 0.04f, 1.0f, {2, 5, 0}},
                        Case{{0, 0, 0}, {4, -8}, 0.5f, 4.0f, {4, -8, 0}}}) {
    Time::setTimeScale(c.timeScale);
    t.setLocalPosition(c.from);
    approachStep(t, c.to, c.fraction);
    EXPECT_NEAR(t.localPosition().x, c.expected.x, 1e-6f);
    EXPECT_NEAR(t.localPosition().y, c.expected.y, 1e-6f);
    EXPECT_EQ(t.localPosition().z, c.expected.z);
  }
  // The time scale is global, so it goes back to 1 for the tests that run after this one.
  Time::setTimeScale(1.0f);
}
