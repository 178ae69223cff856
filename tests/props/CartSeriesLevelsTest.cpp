// Cart levels 2 to 7 of the tool-choice series as the game loads them from their files, each won
// and lost through real presses (pins and levers by pointer, tool buttons by their click).

#include <gtest/gtest.h>

#include <string>

#include <spdlog/fmt/fmt.h>

#include "TestGame.h"
#include "app/Registration.h"
#include "flow/GameManager.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/data/SceneLoader.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/CameraFollow.h"
#include "platform/render/IcedEffect.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Camera.h"
#include "platform/time/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "props/CameraShake.h"
#include "puzzle/NewLevelManager.h"
#include "puzzle/ObjectMovement.h"
#include "puzzle/PullPinRotate.h"
#include "puzzle/SpiderController.h"

namespace fp::test {
namespace {

// The registry is filled on the first call and shared from then on, so registerAllComponents runs
// once however many levels the tests open.
ComponentRegistry& everything() {
  static ComponentRegistry r;
  static bool filled = false;
  if (!filled) {
    app::registerAllComponents(r);
    filled = true;
  }
  return r;
}

// One level prefab, opened by the level controller the way the game scene does it: entry n-1 of
// GameManager.levels is stored level n. Around it: the main camera the level takes over and the
// "failed" badge.
class CartSeriesLevel : public TestGame {
 public:
  // The order matters: physics, input and the selectedLevel preference are in place before the
  // prefab's scene is installed, and the GameManager comes last because it opens the level. Stored
  // level 2 gives the name "Level02" and level 11 "Level11", which is both the prefab's file name
  // and the name of its root object.
  explicit CartSeriesLevel(int stored) : name_(fmt::format("Level{:02d}", stored)) {
    installPhysics(engine());
    installInput(engine());
    Prefs::current().setInt("selectedLevel", stored);
    SceneLoader::Options prefab;
    prefab.kind = SceneLoader::Kind::Prefab;
    SceneLoader loader(everything(), FP_ASSETS_DIR, "prefabs/levels/" + name_ + ".prefab.json", prefab);
    loader.runToEnd();
    // A load problem marks the test as failed without ending it, so one run reports the full list.
    for (const auto& p : loader.problems()) ADD_FAILURE() << p.text();
    auto scene = loader.takeScene();
    // With no scene the object pointers below keep their null defaults, which is why the loading
    // test asserts on root before reading from it.
    if (!scene) return;
    engine().installScene(std::move(scene));

    GameObject& cam = create("Main Camera");
    cam.setTag("MainCamera");
    cam.transform().setPosition({0, 0, -10});
    camera = &cam.addComponent<Camera>();
    cam.addComponent<CameraShake>();
    auto& follow = cam.addComponent<CameraFollow>();
    follow.offset = {1.5f, 1.8f, 0.0f};
    // The follower starts switched off, the state in which the level finds it before it takes the
    // camera over.
    follow.setEnabled(false);

    gm = &create("GameManager").addComponent<GameManager>();
    badge = &create("FailedImg");
    badge->setActive(false);
    gm->failedImg = badge;
    // The second argument lets the search reach inactive objects; the level root is still hidden
    // here and would otherwise not be found.
    root = engine().find(name_, true);
    EXPECT_NE(root, nullptr) << name_;
    EXPECT_FALSE(root && root->activeSelf()) << name_ << " must wait hidden until the controller opens it";
    // Index is level number minus one, so stored level 7 gives seven slots with the root in slot 6
    // and null in the others. The list has to be complete before the next frame, in which the
    // GameManager opens the level.
    gm->levels.assign(static_cast<size_t>(stored), nullptr);
    gm->levels.back() = root;
    frames(1);
    EXPECT_TRUE(root && root->activeSelf());
    cart = at("miningCart")->getComponent<ObjectMovement>();
  }

  // Finds inactive objects as well, so a test can ask about a prop or panel that has not appeared
  // yet. Paths are relative to the level's root.
  GameObject* at(const std::string& path) {
    GameObject* o = engine().find(name_ + "/" + path, true);
    EXPECT_NE(o, nullptr) << path;
    return o;
  }
  // Looks at the whole parent chain: an active object under a hidden parent counts as not shown.
  bool shown(const std::string& path) { return at(path)->activeInHierarchy(); }

  // Runs until the cart has stopped at what its sensor met (at most `limit` seconds).
  void driveToTheStop(float limit = 8.0f) {
    // Time is counted in frame steps, so a cart that never meets anything ends the loop at the
    // limit and fails the assertion below instead of hanging the test.
    for (float t = 0; t < limit && !cart->isStop; t += kFrame) frames(1);
    ASSERT_TRUE(cart->isStop);
    ASSERT_FALSE(cart->isMoving);
  }

  // A tap on the object where the main camera shows it.
  void press(const std::string& path) {
    // The position is converted at the moment of the press, so the tap lands on the object even
    // after the camera has followed the cart or zoomed out.
    const glm::vec2 px = Camera::main()->worldToDesign(at(path)->transform().position());
    ASSERT_TRUE(px.x > 0 && px.x < 1080 && px.y > 0 && px.y < 1920) << path << " is off screen";
    Input::injectDown(px);
    // The press and the release each get a frame of their own, so they reach the game as two
    // separate steps.
    frames(1);
    Input::injectUp(px);
    frames(1);
  }
  // A drag of the object from where it is shown to world x, in 10 steps at its own height.
  void drag(const std::string& path, float toX) {
    const glm::vec3 from = at(path)->transform().position();
    const glm::vec2 a = Camera::main()->worldToDesign(from);
    // Keeping the object's own y and z makes the drag purely horizontal. Both ends are worked out
    // once, before the pointer goes down, and do not follow later camera movement.
    const glm::vec2 b = Camera::main()->worldToDesign({toX, from.y, from.z});
    Input::injectDown(a);
    frames(1);
    // Counting from 1 to 10 makes the first move one tenth of the way and the last one land
    // exactly on the target, with a frame after each so the object can follow.
    for (int i = 1; i <= 10; ++i) {
      Input::injectMove(a + (b - a) * (static_cast<float>(i) / 10.0f));
      frames(1);
    }
    Input::injectUp(b);
    frames(1);
  }
  // Calls the button directly and not through the pointer, so the button's place on screen plays
  // no part. A click that the button refuses fails the test.
  void click(const std::string& path) { EXPECT_TRUE(at(path)->getComponent<Button>()->Click()) << path; }

  // The character's pose on show (the opaque one).
  std::string pose() {
    // The poses are told apart by alpha and not by active state. The first one above 0.5 in this
    // order is returned, and "none" means that no pose is visible.
    for (const char* p : {"Idle", "Scared", "Panic", "Frozen", "Happy"})
      if (at(std::string("miningCart/Character/") + p)->getComponent<SpriteRenderer>()->color.a > 0.5f) return p;
    return "none";
  }
  // Both flags are read, so a level that reported a win and a loss together would count as neither
  // won nor lost.
  bool won() const { return gm->isLevelComplete && !gm->isLevelFailed; }
  bool lost() const { return gm->isLevelFailed && !gm->isLevelComplete; }

  Camera* camera = nullptr;
  GameManager* gm = nullptr;
  GameObject* badge = nullptr;
  GameObject* root = nullptr;
  ObjectMovement* cart = nullptr;

 private:
  std::string name_;
};

TEST(CartSeriesLevelFiles, EachLevelLoadsWithItsSeriesNumber) {
  // Each pair is the stored number and the series number. They agree up to 3 and then part:
  // Level06 must carry currentLevel 4, and Level11 must carry 7.
  const std::pair<int, int> storedToSeries[] = {{2, 2}, {3, 3}, {6, 4}, {7, 5}, {8, 6}, {11, 7}};
  for (auto [stored, series] : storedToSeries) {
    CartSeriesLevel game(stored);
    ASSERT_NE(game.root, nullptr);
    EXPECT_EQ(game.root->getComponent<NewLevelManager>()->currentLevel, series) << "stored level " << stored;
  }
}

// Series level 2 (stored 2): the tool panel.

// The panel's buttons are bound in the level: here the shovel is the winning choice.
TEST(CartSeriesLevel2, TheSnowdriftStopsTheCartAndTheShovelWins) {
  CartSeriesLevel game(2);
  game.run(1.2f);
  EXPECT_FALSE(game.shown("UI/Options"));
  game.driveToTheStop();
  // The two margins add up, so the cart has to stop with its position more than 3.1 units short of
  // the drift's.
  EXPECT_LT(game.cart->transform().position().x + 1.6f, game.at("Drift")->transform().position().x - 1.5f);
  EXPECT_EQ(game.pose(), "Scared");
  EXPECT_TRUE(game.shown("UI/Options"));
  // Leaves time for the bubble to wait and grow, so its scale can be compared with exactly 1.
  game.run(1.6f);
  EXPECT_FLOAT_EQ(game.at("UI/Bubble0")->transform().localScale().x, 1.0f);
  game.click("UI/Options/Shovel");
  EXPECT_FALSE(game.shown("UI/Options"));
  EXPECT_FALSE(game.shown("UI/Bubble0"));
  EXPECT_TRUE(game.shown("ShovelDig"));
  // The two runs bracket the delay: no win 0.9 s after the click, a win by 1.05 s.
  game.run(0.9f);
  EXPECT_FALSE(game.gm->isLevelComplete);
  game.run(0.15f);
  EXPECT_TRUE(game.won());
  EXPECT_TRUE(game.shown("SnowPuff"));
  // The drift is cleared by its colour's alpha, so the check reads the sprite and not the object's
  // active state.
  EXPECT_EQ(game.at("Drift")->getComponent<SpriteRenderer>()->color.a, 0.0f);
  EXPECT_EQ(game.pose(), "Happy");
  const float x = game.cart->transform().position().x;
  game.run(2.0f);
  EXPECT_GT(game.cart->transform().position().x, x + 2.5f);  // nothing stops it any more
  EXPECT_FALSE(game.gm->isLevelFailed);
}

// One row for each losing button: its name under UI/Options and the path of the object that must
// appear once it is clicked.
struct WrongTool {
  const char* button;
  const char* prop;  // what the level shows for it
};

class CartSeriesLevel2Tools : public ::testing::TestWithParam<WrongTool> {};

TEST_P(CartSeriesLevel2Tools, TheDynamiteAndTheHammerLose) {
  const WrongTool& t = GetParam();
  CartSeriesLevel game(2);
  game.driveToTheStop();
  game.run(1.6f);
  game.click(std::string("UI/Options/") + t.button);
  EXPECT_TRUE(game.shown(t.prop));
  EXPECT_FALSE(game.shown("Drift"));
  // The shovel was not the button clicked, so this shows that one choice locks the others too and
  // a loss can't be turned into a win.
  EXPECT_FALSE(game.at("UI/Options/Shovel")->getComponent<Image>()->raycastTarget);
  // Brackets the delay of the loss: nothing is reported 1.4 s after the click, and it is there by
  // 1.55 s.
  game.run(1.4f);
  EXPECT_FALSE(game.gm->isLevelFailed);
  game.run(0.15f);
  EXPECT_TRUE(game.lost());
  EXPECT_TRUE(game.badge->activeSelf());
  EXPECT_FALSE(game.cart->isMoving);
}

INSTANTIATE_TEST_SUITE_P(Tool, CartSeriesLevel2Tools,
                         ::testing::Values(WrongTool{"Dynamite", "IcicleCrash"}, WrongTool{"Hammer", "HammerProp"}),
                         [](const auto& info) { return std::string(info.param.button); });

// Series level 3 (stored 3): two counted pins, the boulder's over the spider and the track's.

TEST(CartSeriesLevel3, CrushTheSpiderThenPullTheTrackPinToWin) {
  CartSeriesLevel game(3);
  game.driveToTheStop();
  EXPECT_TRUE(game.shown("UI/Bubble1"));
  EXPECT_EQ(game.pose(), "Scared");
  game.press("BoulderPin/Pin");
  EXPECT_EQ(NewLevelManager::_instance->l3CompleteCount, 1);
  EXPECT_TRUE(game.log.contains("check 1"));
  game.run(2.5f);
  EXPECT_FALSE(game.shown("spider"));
  EXPECT_FALSE(game.shown("Boulder"));
  EXPECT_FALSE(game.cart->isMoving);
  EXPECT_FALSE(game.gm->isLevelComplete);
  game.press("Gate1/Pin");
  EXPECT_TRUE(game.cart->isMoving);
  EXPECT_TRUE(game.won());
  EXPECT_EQ(game.pose(), "Happy");
  game.run(3.0f);
  EXPECT_TRUE(game.cart->isMoving);
  EXPECT_FALSE(game.gm->isLevelFailed);
}

// The boulder's pin pulled second starts the cart at once, the spider still under the falling boulder.
TEST(CartSeriesLevel3, TheTrackPinFirstAndTheBoulderSecondStartsTheCartIntoTheSpider) {
  CartSeriesLevel game(3);
  game.driveToTheStop();
  game.press("Gate1/Pin");
  EXPECT_FALSE(game.cart->isMoving);
  game.press("BoulderPin/Pin");
  EXPECT_TRUE(game.cart->isMoving);
  EXPECT_EQ(game.pose(), "Frozen");  // the shock pose
  EXPECT_FALSE(game.gm->isLevelComplete);
  game.run(6.0f);
  EXPECT_TRUE(game.lost());
  EXPECT_FALSE(game.gm->isLevelComplete);
}

// Series level 4 (stored 6): one counted pin decides; the boulder waits on a shelf to be tipped.

TEST(CartSeriesLevel4, TipTheShelfThenTheTrackPinWins) {
  CartSeriesLevel game(6);
  game.driveToTheStop();
  game.press("Shelf/Board");
  game.run(0.6f);
  // Euler angles are read here in the range 0 to 360, so a shelf tipped by -30 degrees reads as
  // 330.
  EXPECT_NEAR(game.at("Shelf")->transform().eulerAngles().z, 330.0f, 1e-3f);
  game.run(2.0f);
  EXPECT_FALSE(game.shown("spider"));
  EXPECT_FALSE(game.gm->isLevelFailed);
  // This level needs one counted pin, so the win is there as soon as the press has been handled.
  game.press("Gate/Pin");
  EXPECT_TRUE(game.won());
  EXPECT_TRUE(game.cart->isMoving);
  EXPECT_EQ(game.pose(), "Happy");
}

TEST(CartSeriesLevel4, TheTrackPinWithTheSpiderThereLoses) {
  CartSeriesLevel game(6);
  game.driveToTheStop();
  game.press("Gate/Pin");
  EXPECT_EQ(game.pose(), "Frozen");
  game.run(3.0f);
  EXPECT_TRUE(game.lost());
}

// Series level 5 (stored 7): the drawbridge over the pit, held up by a latch.

TEST(CartSeriesLevel5, TheLatchedBridgeOnlyKnocksAndOnceTheLatchIsOutLoweringItWins) {
  CartSeriesLevel game(7);
  game.driveToTheStop();
  EXPECT_LT(game.cart->transform().position().x + 1.6f, game.at("Bridge")->transform().position().x);
  game.press("Bridge/Board");
  game.run(0.6f);
  EXPECT_FALSE(game.at("Bridge/Board")->getComponent<PullPinRotate>()->open);
  EXPECT_NEAR(game.at("Bridge")->transform().eulerAngles().z, 90.0f, 1e-3f);
  EXPECT_FALSE(game.cart->isMoving);
  EXPECT_FALSE(game.gm->isLevelComplete || game.gm->isLevelFailed);
  game.press("Latch/Pin");
  EXPECT_FALSE(game.cart->isMoving) << "the latch is no counted pin";
  game.press("Bridge/Board");
  EXPECT_TRUE(game.won());
  EXPECT_TRUE(game.cart->isMoving);
  EXPECT_EQ(game.pose(), "Happy");
  game.run(0.6f + GameManager::kBeatSeconds);  // the win's slow-motion beat comes first
  EXPECT_NEAR(game.at("Bridge")->transform().eulerAngles().z, 0.0f, 1e-3f);
}

TEST(CartSeriesLevel5, TheBoulderOverTheCartLosesAndTheBridgeStaysUp) {
  CartSeriesLevel game(7);
  game.driveToTheStop();
  game.press("TrapPin/Pin");
  game.run(2.0f);
  EXPECT_TRUE(game.lost());
  // Either sign of the hit is enough, the puff on the cart or the boulder being gone, so the check
  // does not depend on how long the puff stays up.
  EXPECT_TRUE(game.shown("miningCart/Pouf") || !game.shown("TrapBoulder"));
  // After the loss the bridge must ignore a press. The pin's own open flag is checked as well as
  // the cart, so a bridge that turned without starting the cart would still be noticed.
  game.press("Bridge/Board");
  EXPECT_FALSE(game.at("Bridge/Board")->getComponent<PullPinRotate>()->open);
  EXPECT_FALSE(game.cart->isMoving);
  EXPECT_FALSE(game.gm->isLevelComplete);
}

// Series level 6 (stored 8): the barrier, the spider behind it and a boulder to drag off a ledge.

TEST(CartSeriesLevel6, DragTheBoulderOntoTheSpiderThenLiftTheBarrierToWin) {
  CartSeriesLevel game(8);
  game.driveToTheStop();
  game.drag("Boulder", 4.9f);
  // The drag ends with the boulder off its ledge; these 2 s are for the fall and the hit.
  game.run(2.0f);
  EXPECT_FALSE(game.shown("spider"));
  EXPECT_FALSE(game.gm->isLevelFailed);
  game.press("Barrier/Lever");
  EXPECT_TRUE(game.won());
  EXPECT_EQ(game.pose(), "Happy");
}

TEST(CartSeriesLevel6, TheBoulderDraggedTheOtherWayFallsOnTheCart) {
  CartSeriesLevel game(8);
  game.driveToTheStop();
  // Same boulder and same fall as in the winning test, but released on the cart's side, so the
  // spider survives and the cart is hit.
  game.drag("Boulder", -1.2f);
  game.run(2.0f);
  EXPECT_TRUE(game.lost());
  EXPECT_TRUE(game.shown("spider"));
}

TEST(CartSeriesLevel6, LiftingTheBarrierWithTheSpiderThereLoses) {
  CartSeriesLevel game(8);
  game.driveToTheStop();
  game.press("Barrier/Lever");
  // The loss is already there right after the press, unlike series level 3, where it comes while
  // the cart is running.
  EXPECT_TRUE(game.lost());
  EXPECT_TRUE(game.cart->isMoving);
  EXPECT_EQ(game.pose(), "Frozen");
}

// Series level 7 (stored 11): the zoom-out and two saws.

TEST(CartSeriesLevel7, TheMarkerZoomsOutAndLiftingBothSawsWins) {
  CartSeriesLevel game(11);
  game.driveToTheStop();
  EXPECT_TRUE(game.log.contains("this is level 11"));
  game.run(1.1f);
  EXPECT_FLOAT_EQ(game.camera->orthographicSize, 17.0f);
  game.press("Saw1/Lever");
  EXPECT_FALSE(game.shown("Saw1/Saw/Sparks"));
  EXPECT_EQ(NewLevelManager::_instance->l7CompleteCount, 1);
  EXPECT_FALSE(game.cart->isMoving);
  EXPECT_FALSE(game.gm->isLevelComplete);
  game.press("Saw2/Lever");
  EXPECT_TRUE(game.won());
  EXPECT_TRUE(game.cart->isMoving);
  EXPECT_EQ(game.pose(), "Happy");
  game.run(0.6f + GameManager::kBeatSeconds);  // the win's slow-motion beat comes first
  EXPECT_NEAR(game.at("Saw1")->transform().eulerAngles().z, 90.0f, 1e-3f);
  EXPECT_NEAR(game.at("Saw2")->transform().eulerAngles().z, 90.0f, 1e-3f);
}

TEST(CartSeriesLevel7, TheBoulderOverTheCartLoses) {
  CartSeriesLevel game(11);
  game.driveToTheStop();
  game.run(1.1f);
  // One saw is lifted before the trap is sprung, so the lever pressed after the loss is the one
  // that would otherwise complete the count and win.
  game.press("Saw1/Lever");
  game.press("TrapPin/Pin");
  game.run(2.0f);
  EXPECT_TRUE(game.lost());
  game.press("Saw2/Lever");
  EXPECT_FALSE(game.gm->isLevelComplete);
  EXPECT_FALSE(game.cart->isMoving);
}

}  // namespace
}  // namespace fp::test

namespace fp::test {
namespace {

// A won cart level's cart rolls out of the frame before the level closes (2.5 s after a plain
// win), the camera holding still; rolling out, its sensor stops it at nothing.
TEST(CartRollOut, TheWonCartLeavesTheFrameBeforeTheLevelCloses) {
  struct Case {
    int stored;
    void (*win)(CartSeriesLevel&);
  };
  const Case cases[] = {
      {2, [](CartSeriesLevel& g) {  // a tool: the shovel digs, then the cart drives on
         g.driveToTheStop();
         g.run(1.6f);
         g.click("UI/Options/Shovel");
         g.run(1.05f);
       }},
      {7, [](CartSeriesLevel& g) {  // a lever: the drawbridge, once its latch is out
         g.driveToTheStop();
         g.press("Latch/Pin");
         g.run(0.5f);
         g.press("Bridge/Board");
       }},
      {11, [](CartSeriesLevel& g) {  // zoomed out: two saws
         g.driveToTheStop();
         g.run(1.1f);
         g.press("Saw1/Lever");
         g.press("Saw2/Lever");
       }},
  };
  for (const Case& c : cases) {
    CartSeriesLevel game(c.stored);
    c.win(game);
    ASSERT_TRUE(game.won()) << "level " << c.stored;
    game.frames(1);
    const glm::vec3 cameraAtWin = game.camera->transform().position();
    game.run(2.4f);
    const float frameRight = game.camera->transform().position().x + game.camera->viewSize().x / 2;
    const float cartBack = game.cart->transform().position().x - 1.5f;  // the cart is 3 wide
    EXPECT_GT(cartBack, frameRight) << "level " << c.stored << ": the cart is still in the frame";
    EXPECT_EQ(game.camera->transform().position(), cameraAtWin) << "level " << c.stored;
    EXPECT_TRUE(game.cart->isMoving) << "level " << c.stored;
    EXPECT_FALSE(game.gm->isLevelFailed) << "level " << c.stored;
  }
}

}  // namespace
}  // namespace fp::test

namespace fp::test {
namespace {

// A cart run into a spider: the spider crawls to the character, and only when it is there does
// the character freeze (the iced look on its shocked pose) and the slow-motion beat start, all
// before the failed page opens 1.5 s after the loss.
TEST(SpiderCrawl, TheSpiderReachesTheCharacterBeforeTheFreeze) {
  CartSeriesLevel game(6);  // the track pin with the spider still there
  game.driveToTheStop();
  game.press("Gate/Pin");
  for (int i = 0; i < 600 && !game.gm->isLevelFailed; ++i) game.frames(1);
  ASSERT_TRUE(game.lost());
  GameObject* spider = game.at("spider");
  GameObject* character = game.at("miningCart/Character");
  auto gap = [&] { return glm::length(glm::vec2(spider->transform().position() - character->transform().position())); };
  auto iced = [&] {
    const auto* ice = game.at("miningCart/Character/Frozen")->getComponent<IcedEffect>();
    return ice && ice->enabled();
  };
  EXPECT_FALSE(iced()) << "frozen before the spider came";
  const float start = gap();
  EXPECT_GT(start, SpiderController::kReach + 0.5f);
  float last = start, lossAge = 0.0f;
  while (!iced() && lossAge < 1.5f) {
    EXPECT_FALSE(game.gm->beatPlaying()) << "the beat comes with the freeze";
    game.frames(1);
    lossAge += TestGame::kFrame;
    EXPECT_LE(gap(), last + 1e-4f) << "the spider only comes closer";
    last = gap();
  }
  ASSERT_TRUE(iced()) << "no freeze within 1.5 s of the loss";
  EXPECT_NEAR(gap(), SpiderController::kReach, 0.05f) << "frozen before the spider reached the character";
  EXPECT_LE(lossAge, SpiderController::kCrawlMaxSeconds + 0.05f);
  EXPECT_TRUE(game.gm->beatPlaying());
  EXPECT_EQ(game.pose(), "Frozen");
  EXPECT_FALSE(game.gm->levelFailedPage && game.gm->levelFailedPage->activeSelf());
  game.run(1.0f);
  EXPECT_NEAR(gap(), SpiderController::kReach, 0.05f) << "it stays with the character";
  EXPECT_EQ(Time::timeScale(), 1.0f);
}

}  // namespace
}  // namespace fp::test

namespace fp::test {
namespace {

// Level 14 with the track spider crushed and the gate opened next: the shocked cart meets no
// spider, and 4 s on the level is the spider's: the ledge spider comes down for the character and
// the failed page names the spider, not a tool.
TEST(SpiderCrawl, AShockedRunThatMeetsNoSpiderIsStillTheSpidersLoss) {
  CartSeriesLevel game(14);
  game.run(1.0f);
  game.press("PinTrack/Pin");
  game.run(1.5f);
  ASSERT_FALSE(game.shown("TrackSpider/spider")) << "the track spider is not crushed";
  game.press("Gate/Pin");
  for (int i = 0; i < 900 && !game.gm->isLevelFailed; ++i) game.frames(1);
  ASSERT_TRUE(game.lost());
  EXPECT_EQ(game.gm->failCause, FailCause::spider);
  GameObject* spider = game.at("LedgeSpider/spider");
  EXPECT_TRUE(spider->getComponent<SpiderController>()->crawling());
  game.run(SpiderController::kCrawlMaxSeconds + 0.05f);
  const glm::vec2 gap(spider->transform().position() - game.at("miningCart/Character")->transform().position());
  EXPECT_NEAR(glm::length(gap), SpiderController::kReach, 0.05f);
}

}  // namespace
}  // namespace fp::test
