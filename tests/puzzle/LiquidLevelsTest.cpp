/*
 * Plays stored levels from start to finish by tapping their pins, switches, gates and valves, then
 * checks who was frozen or burnt and whether the level was won or lost. Each play builds a fresh
 * StoredLevel, which loads the prefab, adds the scene objects around it and lets a game manager
 * start it. Tests then alternate taps with stretches of game time and read the results from named
 * objects and from the GameManager and LevelManager instances. Order and waiting times are part of
 * each play, because liquid keeps moving between taps. Table-driven tests rebuild the level for
 * each row, so no state carries over.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <spdlog/fmt/fmt.h>

#include "TestGame.h"
#include "app/Registration.h"
#include "flow/GameManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/data/SceneLoader.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/os/Assets.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/BlackHoleEffect.h"
#include "platform/render/IcedEffect.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Camera.h"
#include "props/CameraShake.h"
#include "props/DirectionChanger.h"
#include "props/LiquidDrain.h"
#include "props/LiquidReactions.h"
#include "puzzle/AlphaMaskObject.h"
#include "core/AudioManager.h"
#include "puzzle/LevelManager.h"
#include "puzzle/PullPinObject.h"
#include "puzzle/SpiderController.h"
#include "puzzle/ValveOpen.h"

using namespace fp;
using fp::test::TestGame;

namespace {

// The registry is global and filled again for each level built, so registering the same components
// repeatedly has to be harmless.
ComponentRegistry& registry() {
  ComponentRegistry& r = ComponentRegistry::global();
  app::registerAllComponents(r);
  return r;
}

// A stored level's prefab on its own, on that stored level, with the camera, sounds and level
// controller of the game scene built around it; the controller starts the level as the game
// does. Played through real pointer input.
struct StoredLevel : TestGame {
  // The number is padded to two digits, so 5 gives "Level05", which serves as both the prefab's
  // file name and the name of its root object. If loading fails, root stays null, which is why
  // tests assert on it first.
  explicit StoredLevel(int level) : name(fmt::format("Level{:02}", level)) {
    Prefs::current().setInt("selectedLevel", level);
    installPhysics(engine());
    installInput(engine());
    SceneLoader::Options options;
    options.kind = SceneLoader::Kind::Prefab;
    SceneLoader loader(registry(), Assets::root(), "prefabs/levels/" + name + ".prefab.json", options);
    loader.runToEnd();
    for (const auto& p : loader.problems()) ADD_FAILURE() << p.text();
    auto scene = loader.takeScene();
    if (!scene) return;
    engine().installScene(std::move(scene));
    root = engine().find(name, true);
    if (!root) {
      ADD_FAILURE() << "no " << name << " in its prefab";
      return;
    }
    // This has to be checked before the game manager exists, since the frame at the end of the
    // constructor starts the level and shows it.
    EXPECT_FALSE(root->activeSelf()) << "a level waits hidden for the level controller";

    GameObject& cam = create("Main Camera");
    cam.setTag("MainCamera");
    cam.transform().setPosition({0, 0, -10});
    cam.addComponent<Camera>();
    cam.addComponent<CameraShake>();

    GameObject& sounds = create("Audio");
    auto& audio = sounds.addComponent<AudioManager>();
    audio.gaspSound = &sounds.createChild("Gasp").addComponent<AudioSource>();
    audio.screamSound = &sounds.createChild("Scream").addComponent<AudioSource>();
    audio.laughSound = &sounds.createChild("Laugh").addComponent<AudioSource>();

    auto& gm = create("GameManager").addComponent<GameManager>();
    // Level 5 gives five slots with the root at index 4 and null before it, matching a one-based
    // level number to a zero-based list.
    gm.levels.assign(static_cast<size_t>(level), nullptr);
    gm.levels.back() = root;
    // One frame lets the game manager start the level, so a test finds the root active as soon as
    // construction ends.
    frames(1);
  }

  // Paths are relative to the level's root, and the true argument includes hidden objects, so a
  // way that is switched off can still be inspected.
  GameObject* at(const std::string& path) { return engine().find(name + "/" + path, true); }
  // A missing object fails the test but returns only from this helper. Press and release fall in
  // separate frames, so each tap also moves the game on by two frames.
  void tap(const std::string& path) {
    GameObject* o = at(path);
    ASSERT_NE(o, nullptr) << path;
    // The object's world position is turned into a pointer position through the main camera. It is
    // kept for the release, so a pin that starts to slide is still released at the same point.
    const glm::vec2 px = Camera::main()->worldToDesign(o->transform().position());
    Input::injectDown(px);
    frames(1);
    Input::injectUp(px);
    frames(1);
  }
  // The character's poses are told apart by sprite alpha, not by active state, so a pose counts as
  // showing only at full alpha.
  bool opaque(const std::string& path) { return at(path)->getComponent<SpriteRenderer>()->color.a == 1.0f; }
  bool spiderKilled(const std::string& path = "Spider") { return at(path)->getComponent<SpiderController>()->isKilled; }
  // Won and lost are not opposites: both are false while the level is undecided, so tests can tell
  // "not yet decided" from "lost".
  static bool won() { return GameManager::_instance->isLevelComplete && !GameManager::_instance->isLevelFailed; }
  static bool lost() { return GameManager::_instance->isLevelFailed && !GameManager::_instance->isLevelComplete; }

  std::string name;
  GameObject* root = nullptr;
};

// Two tanks of ice over slopes into the spider's pit; the pit takes more than one tank to freeze
// the spider.
TEST(Level05, BothTanksFillThePitAndFreezeTheSpider) {
  StoredLevel game(5);
  ASSERT_NE(game.root, nullptr);
  EXPECT_TRUE(game.root->activeInHierarchy());
  EXPECT_TRUE(game.opaque("Character/Idle"));
  // The balls get a second to settle before a pin is pulled, so the pour starts from a tank at
  // rest.
  game.run(1.0f);
  game.tap("PinHolderLeft/Pin");
  game.run(0.5f);
  game.tap("PinHolderRight/Pin");
  game.run(5.0f);
  EXPECT_TRUE(game.spiderKilled());
  EXPECT_EQ(LevelManager::_instance->target, 0);
  EXPECT_TRUE(StoredLevel::won());
  EXPECT_TRUE(game.opaque("Character/Happy"));
}

TEST(Level05, OneTankAloneComesToRestShortOfTheGaugeAndTheSpiderLives) {
  // Either tank alone must fall short, so the level is played once from each side. SCOPED_TRACE
  // names the pin in a failure message.
  for (const char* pin : {"PinHolderLeft/Pin", "PinHolderRight/Pin"}) {
    SCOPED_TRACE(pin);
    StoredLevel game(5);
    ASSERT_NE(game.root, nullptr);
    game.run(1.0f);
    game.tap(pin);
    // This loss is decided only after the ice has come to rest, so the wait is longer than the
    // five seconds of the winning play.
    game.run(9.0f);
    EXPECT_FALSE(game.spiderKilled());
    EXPECT_TRUE(StoredLevel::lost());
    EXPECT_EQ(GameManager::_instance->failCause, FailCause::spider);
    // The lower bound shows that ice did reach the pit. Without it, a tank that never poured would
    // pass the other checks as well.
    EXPECT_GT(game.at("SpiderPit/Gauge/Fill")->transform().localScale().y, 0.0f) << "the gauge rose part way";
  }
}

TEST(Level17, TheSwitchLeftAsItStartsSendsTheLavaToTheCharacter) {
  StoredLevel game(17);
  ASSERT_NE(game.root, nullptr);
  EXPECT_TRUE(game.at("Flow/ToCharacter")->activeSelf());
  EXPECT_FALSE(game.at("Flow/ToSpider")->activeSelf());
  game.run(0.5f);  // the tank's balls settle on the pin first (this camera sees their layer)
  game.tap("PinHolder/Pin");
  game.run(3.0f);
  EXPECT_TRUE(game.opaque("Character/Frozen"));
  EXPECT_TRUE(StoredLevel::lost());
  EXPECT_FALSE(game.spiderKilled());
}

TEST(Level17, OneTapSetsTheSwitchToCloseAndTheLavaReachesTheSpider) {
  StoredLevel game(17);
  ASSERT_NE(game.root, nullptr);
  game.run(0.5f);
  game.tap("Switch");
  // The pointer stays valid for the whole test because the component belongs to the level held by
  // game.
  auto* sw = game.at("Switch")->getComponent<DirectionChanger>();
  EXPECT_TRUE(sw->close);
  EXPECT_NEAR(game.at("Switch/Arrow")->transform().localEulerAngles().z, 180.0f, 0.01f);
  EXPECT_TRUE(game.at("Flow/ToSpider")->activeSelf());
  EXPECT_FALSE(game.at("Flow/ToCharacter")->activeSelf());
  game.tap("PinHolder/Pin");
  EXPECT_FALSE(sw->isActive) << "the flow locks the switch";
  // The switch is tapped again once the lava runs. The close flag must keep its value, so the lock
  // is tested by its effect and not just by isActive.
  game.tap("Switch");
  EXPECT_TRUE(sw->close);
  game.run(3.0f);
  EXPECT_TRUE(game.spiderKilled());
  EXPECT_EQ(LevelManager::_instance->target, 0);
  EXPECT_TRUE(StoredLevel::won());
  EXPECT_TRUE(game.opaque("Character/Happy"));
}

// Each row sets the gate and the valve, pulls the pin and lets every way run out.
TEST(Level27, OnlyTheOpenGateAndTheOpenValveTogetherFreezeTheSpider) {
  struct Case {
    bool gate, valve, won;
  } cases[] = {{false, false, false}, {false, true, false}, {true, false, false}, {true, true, true}};
  // The four rows are the full truth table of gate and valve, and the win is their logical AND.
  // With the gate open and the valve shut, for example, the ice takes the hole and the character
  // freezes.
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("gate {} valve {}", c.gate, c.valve));
    StoredLevel game(27);
    ASSERT_NE(game.root, nullptr);
    if (c.gate) game.tap("GateHolder/Gate");
    if (c.valve) game.tap("Valve");
    game.run(0.6f);
    // The ways are checked before the pin is pulled, so a wrongly set route shows up apart from a
    // wrong ending.
    EXPECT_EQ(game.at("ValveWay")->activeSelf(), c.gate) << "the gate shows the valve's way";
    EXPECT_EQ(game.at("Flow/ToCharacter")->activeSelf(), !c.gate);
    // activeSelf is the object's own flag, whatever its parent's state. The valve's effect on the
    // hole can therefore be checked even in the rows where the gate keeps ValveWay hidden.
    EXPECT_EQ(game.at("ValveWay/HoleWay")->activeSelf(), !c.valve) << "the valve shuts the hole";
    game.tap("PinHolder/Pin");
    game.run(4.0f);
    EXPECT_EQ(StoredLevel::won(), c.won);
    EXPECT_EQ(StoredLevel::lost(), !c.won);
    EXPECT_EQ(game.spiderKilled(), c.won);
    EXPECT_EQ(game.opaque("Character/Frozen"), !c.won);
  }
}

TEST(Level27, AnOpenValveFreezesTheSpiderAndEachTapTurnsItBack) {
  StoredLevel game(27);
  ASSERT_NE(game.root, nullptr);
  auto* valve = game.at("Valve")->getComponent<ValveOpen>();
  // Three taps take the valve from shut to open, shut and open again. The odd count leaves it open
  // for the pour.
  game.tap("Valve");
  EXPECT_TRUE(valve->open);
  game.tap("Valve");
  EXPECT_FALSE(valve->open);
  EXPECT_TRUE(game.at("ValveWay/HoleWay")->activeSelf());
  game.tap("Valve");
  EXPECT_TRUE(valve->open);
  EXPECT_FALSE(game.at("ValveWay/HoleWay")->activeSelf());
  EXPECT_TRUE(game.at("ValveWay/Flow2/ToSpider")->activeSelf());
  EXPECT_TRUE(game.at("OpenBar")->activeSelf());
  EXPECT_FALSE(game.at("ShutBar")->activeSelf());
  // The ways have already switched right after the tap, but the handle's angle is read only after
  // 0.6 s, with half a degree of tolerance.
  game.run(0.6f);
  EXPECT_NEAR(game.at("Valve")->transform().eulerAngles().z, 60.0f, 0.5f);
  game.tap("GateHolder/Gate");
  game.tap("PinHolder/Pin");
  game.run(4.0f);
  EXPECT_TRUE(game.spiderKilled());
  EXPECT_EQ(LevelManager::_instance->target, 0);
  EXPECT_TRUE(StoredLevel::won());
  EXPECT_TRUE(game.opaque("Character/Happy"));
  EXPECT_FALSE(game.at("ValveWay/HoleWay/FlowHole")->getComponent<AlphaMaskObject>()->flowDone)
      << "the hole stood still behind the open valve";
}

// Each row sets the switch and the valve, pulls the pin and lets every way run out.
TEST(Level29, TheSwitchTurnedAndTheValveOpenSendTheIceTheLongWayToTheSpider) {
  struct Case {
    bool turned, valve, won;
  } cases[] = {{false, false, false}, {false, true, false}, {true, false, false}, {true, true, true}};
  // The win again needs both settings. Turning the switch alone or opening the valve alone still
  // ends with the character frozen.
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("switch turned {} valve {}", c.turned, c.valve));
    StoredLevel game(29);
    ASSERT_NE(game.root, nullptr);
    if (c.turned) game.tap("Switch");
    if (c.valve) game.tap("Valve");
    game.run(0.6f);
    EXPECT_EQ(game.at("LongWay")->activeSelf(), c.turned);
    EXPECT_EQ(game.at("ShortWay")->activeSelf(), !c.turned);
    game.tap("PinHolder/Pin");
    // Only the turned rows tap again. If the pour did not lock the switch, this tap could turn it
    // back to the short way and the next check would fail.
    if (c.turned) game.tap("Switch");
    EXPECT_EQ(game.at("LongWay")->activeSelf(), c.turned) << "the pour locks the switch";
    game.run(6.0f);
    EXPECT_EQ(StoredLevel::won(), c.won);
    EXPECT_EQ(StoredLevel::lost(), !c.won);
    EXPECT_EQ(game.spiderKilled(), c.won);
    EXPECT_EQ(game.opaque("Character/Frozen"), !c.won);
  }
}

// The finale: every way is its own chain of masks started by the one-shot valve; the switches and
// the gate show one way and hide the others, and a hidden way stands still.
TEST(Level37, TheLongWayThroughTheOpenGateFreezesTheSpiderAndTheValveTurnsOnce) {
  StoredLevel game(37);
  ASSERT_NE(game.root, nullptr);
  // These are the objects' own flags, so the second switch's setting can be read whether or not
  // LongWay itself is shown yet.
  EXPECT_TRUE(game.at("LongWay/CharWay")->activeSelf()) << "the second switch starts pointing back";
  EXPECT_FALSE(game.at("LongWay/SpiderWay")->activeSelf());
  game.tap("Switch1");
  EXPECT_TRUE(game.at("LongWay")->activeSelf());
  EXPECT_FALSE(game.at("ShortWay")->activeSelf());
  game.tap("Switch2");
  EXPECT_TRUE(game.at("LongWay/SpiderWay")->activeSelf());
  EXPECT_FALSE(game.at("LongWay/CharWay")->activeSelf());
  game.tap("GateHolder/Gate");
  EXPECT_TRUE(game.at("LongWay/SpiderWay/PastGate/Open")->activeSelf());
  EXPECT_FALSE(game.at("LongWay/SpiderWay/PastGate/Shut")->activeSelf());
  // Unlike level 27's valve, which turns back on each tap, this one clears canOpen with its first
  // turn, so the second tap leaves it open.
  auto* valve = game.at("Valve")->getComponent<ValveOpen>();
  game.tap("Valve");
  EXPECT_TRUE(valve->open);
  EXPECT_FALSE(valve->canOpen);
  game.tap("Valve");
  EXPECT_TRUE(valve->open) << "a second turn changes nothing";
  EXPECT_FALSE(game.at("Switch1")->getComponent<DirectionChanger>()->isActive) << "the running ice locks the switches";
  game.run(6.0f);
  EXPECT_TRUE(game.spiderKilled());
  EXPECT_TRUE(StoredLevel::won());
  EXPECT_TRUE(game.opaque("Character/Happy"));
  // An unfinished flow after six seconds shows that a hidden way does not advance in the
  // background, where it could have reached the character.
  EXPECT_FALSE(game.at("ShortWay/Down")->getComponent<AlphaMaskObject>()->flowDone)
      << "the short way stood still behind the switch";
  EXPECT_FALSE(game.at("LongWay/CharWay/Back")->getComponent<AlphaMaskObject>()->flowDone);
}

TEST(Level37, TheValveAsItStartsOrTheGateLeftShutFreezesTheCharacter) {
  // The short way; the second switch's way back; the long way to a shut gate.
  const std::vector<std::vector<std::string>> plays = {
      {"Valve"}, {"Switch1", "GateHolder/Gate", "Valve"}, {"Switch1", "Switch2", "Valve"}};
  // Each play leaves out something the winning one needs. The first turns no switch, the second
  // opens the gate but skips Switch2, and the third turns both switches but leaves the gate shut.
  for (const auto& taps : plays) {
    StoredLevel game(37);
    ASSERT_NE(game.root, nullptr);
    for (const std::string& t : taps) game.tap(t);
    game.run(6.0f);
    EXPECT_TRUE(game.opaque("Character/Frozen")) << taps.size() << " taps";
    EXPECT_TRUE(StoredLevel::lost()) << taps.size() << " taps";
    EXPECT_FALSE(game.spiderKilled()) << taps.size() << " taps";
  }
}

// Water and lava poured as balls: the lava splits over the peak, left towards the character and
// right onto the lid over the spider's pit.
TEST(Level25, WaterFirstTurnsTheLeftLavaToStoneAndTheLidLetsTheRestOntoTheSpider) {
  StoredLevel game(25);
  ASSERT_NE(game.root, nullptr);
  game.run(1.0f);
  // Water gets half a second's lead so that it is in place when the left lava arrives. The lid is
  // pulled last, and the lava on the right can then fall into the pit.
  game.tap("WaterPin/Pin");
  game.run(0.5f);
  game.tap("LavaPin/Pin");
  game.run(0.5f);
  game.tap("LidPin/Pin");
  game.run(6.0f);
  // A lower bound is used because the number of balls that meet depends on how the pour falls.
  EXPECT_GE(game.at("Reactions")->getComponent<LiquidReactions>()->stonesMade(), 8) << "the left lava met the water";
  EXPECT_TRUE(game.spiderKilled());
  EXPECT_TRUE(StoredLevel::won());
  EXPECT_FALSE(game.opaque("Character/Frozen"));
}

TEST(Level25, LavaWithoutWaterBurnsTheCharacterAndAShutLidKeepsItOffTheSpider) {
  struct Case {
    const char* name;
    std::vector<std::string> pins;
    FailCause cause;
    bool spiderLives;  // the lava that runs right, after the loss, still reaches an open pit
  };
  // The cause tells the losses apart. Without water the left lava burns the character, so the
  // cause is lava. With water but a shut lid, neither is reached and the loss is put down to the
  // spider. In the middle row the spider dies as well, yet the level stays lost.
  for (const Case& c : {Case{"lava alone", {"LavaPin/Pin"}, FailCause::lava, true},
                        Case{"lid, then lava", {"LidPin/Pin", "LavaPin/Pin"}, FailCause::lava, false},
                        Case{"water and lava, the lid left shut", {"WaterPin/Pin", "LavaPin/Pin"}, FailCause::spider, true}}) {
    SCOPED_TRACE(c.name);
    StoredLevel game(25);
    ASSERT_NE(game.root, nullptr);
    game.run(1.0f);
    // Pins are pulled in the order listed, half a second apart, so the lid in the second row is
    // already open when the lava starts.
    for (const std::string& pin : c.pins) {
      game.tap(pin);
      game.run(0.5f);
    }
    // The long wait covers the slowest row, where the loss comes only after the lava has failed to
    // reach anyone.
    game.run(9.0f);
    EXPECT_TRUE(StoredLevel::lost());
    EXPECT_EQ(GameManager::_instance->failCause, c.cause);
    EXPECT_EQ(game.spiderKilled(), !c.spiderLives);
  }
}

TEST(Level26, UnlockedInOrderTheRightPinsIceFloodsTheCaveAndTwistsAwayIntoTheSwirl) {
  StoredLevel game(26);
  ASSERT_NE(game.root, nullptr);
  // The bolt frees the short pin and the short pin frees the tank's pin, so this order is
  // required. The half second after each lets one pin clear before the next is pulled.
  game.tap("BoltHolder/Pin");
  game.run(0.5f);
  game.tap("LockHolder/Pin");
  game.run(0.5f);
  game.tap("PinHolderRight/Pin");
  // This stops midway, with the cave's ice in place and the swirl still hidden. The later run of
  // 2.5 s brings the swirl in and takes the ice away.
  game.run(1.6f);
  // The pulled tank drains into its chute while the mask draws the ice; the other keeps its own.
  EXPECT_GE(game.at("TankRightMouth")->getComponent<LiquidDrain>()->drained, 30);
  // The untouched tank must lose nothing, which shows that each drain takes balls from its own
  // tank alone.
  EXPECT_EQ(game.at("TankLeftMouth")->getComponent<LiquidDrain>()->drained, 0);
  EXPECT_TRUE(game.spiderKilled());
  EXPECT_TRUE(game.at("Cave/IceField")->activeSelf()) << "the spread brings the cave's ice in";
  EXPECT_FALSE(game.at("FlowRight/Spread")->activeSelf());
  EXPECT_FALSE(game.at("Cave/Swirl")->activeSelf());
  game.run(2.5f);
  EXPECT_TRUE(game.at("Cave/Swirl")->activeSelf());
  EXPECT_FALSE(game.at("Cave/IceField")->activeSelf());
  EXPECT_FALSE(game.at("Cave/IceFieldMask")->activeSelf());
  // By now the swirl has shrunk to under a fifth of full size while its distortion has risen, so
  // both ends of the effect are checked together.
  EXPECT_LT(game.at("Cave/Swirl")->transform().localScale().x, 0.2f);
  EXPECT_GT(game.at("Cave/Swirl")->getComponent<BlackHoleEffect>()->distortion, 1.6f);
  EXPECT_EQ(LevelManager::_instance->target, 0);
  EXPECT_TRUE(StoredLevel::won());
  EXPECT_TRUE(game.opaque("Character/Happy"));
}

// Each pin of the chain knocks on the lock still shut in its way and springs back, pouring nothing.
TEST(Level26, APinPulledAgainstAShutLockSpringsBackAndNoIceFlows) {
  struct Case {
    const char* name;
    std::vector<std::string> pins;
    const char* springsBack;
  };
  // In the third row the bolt is out but the short pin is still in, so the tank's pin must spring
  // back even with the chain half undone.
  for (const Case& c : {Case{"the tank's pin first", {"PinHolderRight/Pin"}, "PinHolderRight/Pin"},
                        Case{"the short pin before the bolt", {"LockHolder/Pin"}, "LockHolder/Pin"},
                        Case{"the bolt, then the tank's pin", {"BoltHolder/Pin", "PinHolderRight/Pin"}, "PinHolderRight/Pin"}}) {
    SCOPED_TRACE(c.name);
    StoredLevel game(26);
    ASSERT_NE(game.root, nullptr);
    for (const std::string& pin : c.pins) {
      game.tap(pin);
      game.run(0.5f);
    }
    game.run(2.0f);
    // Both the state and the place are checked: close says the pin counts as in, and a local y
    // near zero says it has really slid home.
    EXPECT_TRUE(game.at(c.springsBack)->getComponent<PullPinObject>()->close);
    EXPECT_NEAR(game.at(c.springsBack)->transform().localPosition().y, 0.0f, 0.05f);
    EXPECT_FALSE(game.at("FlowRight")->activeSelf());
    // A refused pull must leave the level undecided, so the player can still go on to play the
    // right order.
    EXPECT_FALSE(StoredLevel::won() || StoredLevel::lost());
  }
}

TEST(Level26, TheLeftPinFreezesTheCharacterAndNoSwirlComes) {
  StoredLevel game(26);
  ASSERT_NE(game.root, nullptr);
  game.tap("PinHolderLeft/Pin");
  game.run(4.0f);
  EXPECT_TRUE(game.opaque("Character/Frozen"));
  EXPECT_TRUE(StoredLevel::lost());
  EXPECT_FALSE(game.at("Cave/Swirl")->activeSelf());
  EXPECT_FALSE(game.spiderKilled());
}

}  // namespace

// The tank's pin pulls clear of the tank, so the ice pours out as one stream and none of it is
// left behind on the pin or along the way: by the time the win shows, every ball lies in a pit.
// The second tap splits the stream; too late, the right pit stays short.
TEST(Level31, TheTankEmptiesAsOneStreamThatTheSecondTapSplitsBetweenThePits) {
  // The first switch tap comes 0.5 s after the pin and the second 1.0 or 2.4 s later, so at about
  // 1.5 or 2.9 s into the pour. The early one wins and the late one does not.
  for (const float second : {1.0f, 2.4f}) {
    SCOPED_TRACE(second);
    StoredLevel game(31);
    ASSERT_NE(game.root, nullptr);
    game.run(1.0f);
    game.tap("TankPin/Pin");
    game.run(0.5f);
    game.tap("Switch");
    game.run(second);
    game.tap("Switch");
    game.run(5.0f);
    // The 2.0 here is no game value. It only lies between the two rows, so the comparison is true
    // for 1.0 and false for 2.4.
    EXPECT_EQ(StoredLevel::won(), second < 2.0f);
    EXPECT_EQ(game.spiderKilled("SpiderRight"), second < 2.0f);
    GameObject* liquid = game.at("Tank/Liquid");
    // The ball check runs for the late row too: even without a win, no ball may hang on the pin or
    // along the way. Each ball must lie below y = -5, and a failure prints where it stuck.
    for (size_t i = 0; i < liquid->childCount(); ++i) {
      const glm::vec3 at = liquid->child(i)->transform().position();
      EXPECT_LT(at.y, -5.0f) << "ball " << i << " left behind at (" << at.x << ", " << at.y << ")";
    }
  }
}
