// Stored level 9 played through real pointer input: a pin-flow level whose stretches of ice are
// flow segments drawn by their animator clips, read from the level's prefab.

#include <gtest/gtest.h>

#include <string>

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
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Camera.h"
#include "props/CameraShake.h"
#include "core/AudioManager.h"
#include "puzzle/LevelManager.h"
#include "puzzle/ObjectMaskScript.h"
#include "puzzle/SpiderController.h"

using namespace fp;
using fp::test::TestGame;

namespace {

// Each fixture calls this again on the same global registry, so registration has to accept
// components that are already registered.
ComponentRegistry& registry() {
  ComponentRegistry& r = ComponentRegistry::global();
  app::registerAllComponents(r);
  return r;
}

// Level09's prefab on stored level 9 with the camera, sounds and game manager of the game scene.
struct Level09 : TestGame {
  // The early returns leave root null, so each test asserts on root before touching the level. The
  // prefab goes in first, then the objects it lacks. The game manager comes last, once its level
  // list can be given the root.
  Level09() {
    Prefs::current().setInt("selectedLevel", 9);
    installPhysics(engine());
    installInput(engine());
    SceneLoader::Options options;
    options.kind = SceneLoader::Kind::Prefab;
    SceneLoader loader(registry(), Assets::root(), "prefabs/levels/Level09.prefab.json", options);
    loader.runToEnd();
    // ADD_FAILURE records a problem without stopping, so one run reports the whole list.
    for (const auto& p : loader.problems()) ADD_FAILURE() << p.text();
    auto scene = loader.takeScene();
    if (!scene) return;
    engine().installScene(std::move(scene));
    // The true argument lets find return hidden objects too. The tests depend on it, because they
    // look up stretches of ice before these are shown.
    root = engine().find("Level09", true);
    if (!root) return;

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
    // The list counts from zero and stored levels from one, so nine slots put level 9 at index 8.
    // Slots 0 to 7 stay null.
    gm.levels.assign(9, nullptr);
    gm.levels.back() = root;
    frames(1);
  }

  GameObject* at(const std::string& path) { return engine().find("Level09/" + path, true); }
  // Press and release each get a frame of their own, so the game sees them as two events. A failed
  // ASSERT leaves only this helper and the calling test runs on.
  void tap(const std::string& path) {
    GameObject* o = at(path);
    ASSERT_NE(o, nullptr) << path;
    // The point is taken once, so the release lands where the press did even if the object moves
    // in between. Camera::main() needs the tagged camera from the constructor.
    const glm::vec2 px = Camera::main()->worldToDesign(o->transform().position());
    Input::injectDown(px);
    frames(1);
    Input::injectUp(px);
    frames(1);
  }
  bool shown(const std::string& path) { return at(path)->activeSelf(); }
  bool done(const std::string& path) { return at(path)->getComponent<ObjectMaskScript>()->flowDone; }
  bool opaque(const std::string& path) { return at(path)->getComponent<SpriteRenderer>()->color.a == 1.0f; }
  bool spiderKilled() { return at("Spider")->getComponent<SpiderController>()->isKilled; }
  // Both flags are read, so a level that somehow set both would count as neither won nor lost.
  static bool won() { return GameManager::_instance->isLevelComplete && !GameManager::_instance->isLevelFailed; }
  static bool lost() { return GameManager::_instance->isLevelFailed && !GameManager::_instance->isLevelComplete; }

  GameObject* root = nullptr;
};

TEST(Level09, TheIceRunsStretchByStretchAndWaitsOnTheLeftWaysPinBeforeTheSpider) {
  Level09 game;
  ASSERT_NE(game.root, nullptr);
  EXPECT_TRUE(game.root->activeInHierarchy());
  EXPECT_FALSE(game.shown("Flow/Chute"));
  game.tap("PinHolder/Pin");
  game.run(0.5f);
  EXPECT_TRUE(game.shown("Flow/Chute"));
  EXPECT_FALSE(game.done("Flow/Chute"));
  EXPECT_FALSE(game.shown("Flow/SpiderSlope")) << "waits for the chute";
  // The chute is still running 0.5 s after the tap and done by about 1.1 s, which brackets its
  // length without fixing an exact frame.
  game.run(0.6f);
  EXPECT_TRUE(game.done("Flow/Chute"));
  EXPECT_NEAR(game.at("Flow/Chute")->transform().localScale().y, 1.0f, 1e-4f);
  EXPECT_TRUE(game.shown("Flow/SpiderSlope"));
  EXPECT_FALSE(game.shown("Flow/SpiderDrop"));
  EXPECT_FALSE(game.shown("Flow/CharacterSlope")) << "its pin is still in";
  EXPECT_FALSE(game.spiderKilled());
  // Two more seconds are ample for the slope to finish, so a drop that is still hidden is held by
  // the pin and not by lack of time.
  game.run(2.0f);
  EXPECT_TRUE(game.done("Flow/SpiderSlope"));
  EXPECT_FALSE(game.shown("Flow/SpiderDrop")) << "the ice waits on the pin across the left way";
  EXPECT_FALSE(GameManager::_instance->isLevelComplete || GameManager::_instance->isLevelFailed);
  game.tap("SpiderHolder/Pin");
  game.run(2.0f);
  EXPECT_TRUE(game.done("Flow/SpiderDrop"));
  EXPECT_FALSE(game.shown("Flow/CharacterSlope"));
  EXPECT_TRUE(game.spiderKilled());
  EXPECT_EQ(LevelManager::_instance->target, 0);
  EXPECT_TRUE(Level09::won());
  EXPECT_TRUE(game.opaque("Character/Happy"));
}

TEST(Level09, WithTheSidePinOutTheIceReachesTheCharacterFirst) {
  Level09 game;
  ASSERT_NE(game.root, nullptr);
  // The side pin goes first, while no ice runs, so pulling it must not show its slope by itself.
  game.tap("SideHolder/Pin");
  EXPECT_FALSE(game.shown("Flow/CharacterSlope")) << "nothing has flowed yet";
  game.tap("PinHolder/Pin");
  game.run(3.0f);
  EXPECT_TRUE(game.done("Flow/CharacterSlope"));
  EXPECT_TRUE(Level09::lost()) << "the spider freezing later does not win it back";
}

TEST(Level09, PushingTheTopPinBackBeforeTheIceShowsHoldsItBack) {
  Level09 game;
  ASSERT_NE(game.root, nullptr);
  game.tap("PinHolder/Pin");
  // A tap lasts two frames, so this second press comes just after the first tap, well before the
  // chute shows.
  game.tap("PinHolder/Pin");
  // Three seconds is far more than the chute's run of about 1.1 s in the first test, so a pour
  // that was merely late would be caught.
  game.run(3.0f);
  EXPECT_FALSE(game.shown("Flow/Chute"));
  EXPECT_FALSE(game.spiderKilled());
  EXPECT_FALSE(GameManager::_instance->isLevelComplete || GameManager::_instance->isLevelFailed);
}

}  // namespace
