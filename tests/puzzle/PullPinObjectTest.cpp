/*
 * Tests how pressed pins slide and what a press sets off, in small levels built in code. Two
 * helpers make the pins and hidden reveal masks; a test wires them through public fields, runs a
 * frame, then presses and steps frames. The slide is an ease per frame, so expected positions
 * follow from the number of frames run. The last test adds a physics world, where contact between
 * two pins decides the outcome.
 */
#include <gtest/gtest.h>

#include "LiquidFixture.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/ParticleSystem.h"
#include "platform/tween/Tween.h"
#include "props/DirectionChanger.h"
#include "puzzle/AlphaMaskObject.h"
#include "puzzle/MovePinObject.h"
#include "puzzle/PullPinObject.h"

using namespace fp;
using fp::test::LiquidGame;

namespace {

float localY(const Component& c) { return c.gameObject().transform().localPosition().y; }

// The holder carries the world placement, so the pin's local y starts at 0 wherever it stands and
// reads directly as the distance slid.
PullPinObject& makePin(LiquidGame& game, const std::string& name, glm::vec2 at = {0, 0}) {
  GameObject& holder = game.create(name + "Holder");
  holder.transform().setPosition({at.x, at.y, 0});
  GameObject& o = holder.createChild(name);
  o.setTag("pin");
  auto& pin = o.addComponent<PullPinObject>();
  pin.openPos = 3;
  pin.pullPos = 1;
  return pin;
}

// A hidden reveal mask with its mask sprite.
AlphaMaskObject& makeMask(LiquidGame& game, const std::string& name, bool first) {
  GameObject& o = game.create(name);
  auto& m = o.addComponent<AlphaMaskObject>();
  m.isFirstObject = first;
  m.maskObject = &o.createChild("Mask");
  o.setActive(false);
  return m;
}

TEST(PullPinObject, AFreezePinLosesOnceAndNeverReactsAgain) {
  LiquidGame game;
  auto& cc = game.character();
  auto& pin = makePin(game, "Pin");
  pin.setAnimation = true;
  pin.setCharStatus = PullPinObject::SetCharStatus::freeze;
  pin.characterAnimations = &cc.gameObject();
  game.frames(1);
  LiquidGame::press(pin);
  game.frames(1);
  EXPECT_TRUE(LiquidGame::poseShown(cc, 3));
  EXPECT_TRUE(LiquidGame::icedOn(cc));
  EXPECT_TRUE(game.gm->isLevelFailed);
  EXPECT_FALSE(pin.setAnimation);
  // The first press cleared setAnimation, so these presses must find no reaction left to trigger;
  // a repeat would raise the scream count above 1.
  LiquidGame::press(pin);
  game.frames(3);
  LiquidGame::press(pin);
  game.frames(3);
  EXPECT_EQ(game.audio->screamSound->playCount(), 1);
}

TEST(PullPinObject, BlastAndIcePinsSetTheLevelFlagInPressOrder) {
  for (bool iceLast : {true, false}) {
    LiquidGame game;
    auto& blast = makePin(game, "Blast");
    blast.isBlastPin = true;
    auto& ice = makePin(game, "Ice", {3, 0});
    ice.isIcePin = true;
    game.frames(1);
    // The later press decides the flag: blast then ice leaves it false, ice then blast leaves it
    // true.
    LiquidGame::press(iceLast ? blast : ice);
    LiquidGame::press(iceLast ? ice : blast);
    EXPECT_EQ(game.lm->isBlastLevel, !iceLast) << iceLast;
  }
}

TEST(PullPinObject, ASlidingBackPinOpensAgainAtOnce) {
  LiquidGame game;
  auto& pin = makePin(game, "Pin");
  game.frames(1);
  LiquidGame::press(pin);
  game.run(0.5f);
  LiquidGame::press(pin);
  game.frames(1);
  ASSERT_GT(localY(pin), 0.1f);
  // No frame runs between this press and the check, so the press itself must flip the state while
  // the pin is still away from home.
  LiquidGame::press(pin);
  EXPECT_TRUE(pin.open);
}

TEST(PullPinObject, BlockedByItsLockPinItCreepsAndReleasesNothingUntilTheLockIsPulled) {
  LiquidGame game;
  auto& pin = makePin(game, "Pin");
  auto& lock = makePin(game, "Lock", {3, 0});
  pin.lockPinObjects = {&lock.gameObject()};
  auto& first = makeMask(game, "First", true);
  pin.objectsToEnable = {&first.gameObject()};
  game.frames(1);
  LiquidGame::press(pin);
  game.frames(1);
  // A blocked pin heads for pullPos, not openPos: 0 + (1 - 0) * 0.01 after one frame.
  EXPECT_NEAR(localY(pin), 0.01f, 1e-6f);
  game.run(0.5f);
  EXPECT_FALSE(first.gameObject().activeSelf());
  const float before = localY(pin);
  LiquidGame::press(lock);
  game.frames(1);
  // The target is still pullPos in this frame, but the factor is 0.04: from 0.25 the pin would
  // reach 0.25 + 0.75 * 0.04 = 0.28.
  EXPECT_NEAR(localY(pin), before + (1 - before) * 0.04f, 1e-5f);
  EXPECT_TRUE(first.gameObject().activeSelf()) << "shown in the frame the lock opens";
  EXPECT_EQ(Tween::count(*first.maskObject), 1);
}

TEST(PullPinObject, AFreePinLocksTheFlowControlsHidesHintsAndStartsMasksInTurn) {
  LiquidGame game;
  auto& pin = makePin(game, "Pin");
  auto& first = makeMask(game, "First", true);
  auto& second = makeMask(game, "Second", false);
  second.previousMakObject = &first.gameObject();
  auto& gate = game.create("Gate").addComponent<MovePinObject>();
  auto& sw = game.create("Switch").addComponent<DirectionChanger>();
  // Both controls hang on the second mask, so the checks below show that locking them does not
  // wait for that mask's turn.
  second.movingPin = &gate.gameObject();
  second.changeDirectionObj = &sw.gameObject();
  pin.objectsToEnable = {&first.gameObject(), &second.gameObject()};
  for (GameObject** hint : {&game.gm->level1Tutorial, &game.gm->level5Tutorial, &game.gm->level19Tutorial})
    *hint = &game.create("Hint");
  game.frames(1);
  LiquidGame::press(pin);
  game.frames(1);
  EXPECT_FALSE(gate.isActive);
  EXPECT_FALSE(sw.isActive);
  EXPECT_FALSE(game.gm->level1Tutorial->activeSelf());
  EXPECT_FALSE(game.gm->level19Tutorial->activeSelf());
  EXPECT_TRUE(first.gameObject().activeSelf());
  EXPECT_FALSE(second.gameObject().activeSelf());
  // Setting the flag by hand spares the wait for the first mask to grow.
  first.flowDone = true;
  game.frames(1);
  EXPECT_TRUE(second.gameObject().activeSelf());
  // Two frames have run, and each leaves 0.98 of the remaining way: 3 * (1 - 0.9604) = 0.1188.
  EXPECT_NEAR(localY(pin), 3 * (1 - 0.98f * 0.98f), 1e-4f) << "free pins open at 0.02";
}

// Two kinematic pins in the physics world: a pin sliding out into a pin across its path.
TEST(PullPinObject, BouncesOffAShutPinWithItsEffectAndGoesOnPastAnOpenOne) {
  for (bool otherOpen : {false, true}) {
    LiquidGame game;
    installPhysics(game.engine());
    auto& pin = makePin(game, "Pin");
    auto& across = makePin(game, "Across", {0, 1.6f});
    // With openPos 0 a pressed Across counts as open yet stays in the path, so the two runs differ
    // in its open flag and not in the geometry. Its box spans y 1.5 to 1.7 and the moving pin's
    // top starts at 0.5, so they meet after a slide of 1.0.
    across.openPos = 0;
    for (auto* p : {&pin, &across}) p->gameObject().addComponent<Rigidbody2D>().bodyType = BodyType2D::Kinematic;
    pin.gameObject().addComponent<BoxCollider2D>().size = {0.2f, 1.0f};
    across.gameObject().addComponent<BoxCollider2D>().size = {2.0f, 0.2f};
    auto& sound = pin.gameObject().addComponent<AudioSource>();
    pin.hitSound = "sounds/pop.wav";
    auto& fx = pin.gameObject().addComponent<ParticleSystem>();
    fx.Stop(true);  // it played on being added
    pin.particle = &fx;
    game.frames(1);
    if (otherOpen) LiquidGame::press(across);
    LiquidGame::press(pin);
    game.run(1.0f);
    EXPECT_EQ(pin.open, otherOpen) << otherOpen;
    EXPECT_EQ(fx.isPlaying(), !otherOpen) << otherOpen;
    EXPECT_EQ(sound.playCount(), otherOpen ? 0 : 1) << otherOpen;
    if (!otherOpen) { EXPECT_EQ(sound.lastPlayedClip(), "sounds/pop.wav"); }
    game.run(0.5f);
    if (otherOpen)
      EXPECT_GT(localY(pin), 2.0f);
    else
      EXPECT_NEAR(localY(pin), 0.0f, 1e-3f) << "home after the bounce";
  }
}

}  // namespace
