// The scene manager: build list, loads at the end of the frame, asynchronous loads, objects kept
// across loads, the scene-loaded notification and the order of hooks.

#include <gtest/gtest.h>

#include <set>
#include <thread>

#include "TestComponents.h"
#include "TestGame.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/Sequence.h"

namespace fp::test {
namespace {

// A headless game, a temporary folder of scene files and a manager reading from it. A test writes
// its scenes, sets the build list, loads, and compares the hook log with the order it expects.
class SceneManagerTest : public ::testing::Test {
 protected:
  // game and dir are declared before scenes and so are built first, which this initialiser needs.
  // Moving scenes above them would hand the manager a folder that does not exist yet.
  SceneManagerTest() : scenes(game.engine().addSystem<SceneManager>(game.engine(), dir.path(), testRegistry())) {
    hookLog().clear();
    // Statics outlive a test: without the reset the pointer could name an object of an earlier
    // game, and the count would go on from there.
    SingleInstance::instance = nullptr;
    SingleInstance::created = 0;
  }
  // Only writes the file; to be loaded, the name must also be in the build list. Several objects
  // are passed as JSON separated by commas.
  void scene(const std::string& name, const std::string& objects) {
    writeFile(dir.path(), "scenes/" + name + ".scene.json", "{\"objects\": [" + objects + "]}");
  }
  // Empties the log as it returns it, so the next call shows only what happened since.
  std::vector<std::string> takeLog() { return std::exchange(hookLog(), {}); }

  TestGame game;
  TempDir dir;
  SceneManager& scenes;
};

TEST_F(SceneManagerTest, LoadsByNameOrBuildIndexAndTellsSubscribersTheIndex) {
  for (const char* name : {"Splash", "Menu", "Loading", "InGame"}) scene(name, "{\"name\": \"In" + std::string(name) + "\"}");
  // Nothing has set the list yet: these four are what the manager starts with, and the indices
  // below follow their order.
  EXPECT_EQ(scenes.buildList(), (std::vector<std::string>{"Splash", "Menu", "Loading", "InGame"}));
  std::vector<std::pair<std::string, int>> heard;
  const int token = scenes.subscribeSceneLoaded([&](Scene& s, int index) {
    // The new scene's objects exist when subscribers hear of it.
    heard.emplace_back(s.name(), index);
    EXPECT_NE(game.engine().find("In" + s.name()), nullptr);
  });
  EXPECT_EQ(SceneManager::current(), &scenes);

  ASSERT_TRUE(scenes.loadSceneNow(0));
  scenes.loadScene(1);
  scenes.loadScene("InGame");  // both run, in order, at the end of the frame
  EXPECT_EQ(heard.size(), 1u);
  game.frames(1);
  // Menu is loaded and announced though InGame replaces it in the same frame. Loading, index 2,
  // was not asked for.
  EXPECT_EQ(heard, (std::vector<std::pair<std::string, int>>{{"Splash", 0}, {"Menu", 1}, {"InGame", 3}}));
  EXPECT_EQ(game.engine().scene().buildIndex(), 3);
  EXPECT_EQ(scenes.activeBuildIndex(), 3);

  scenes.unsubscribeSceneLoaded(token);
  game.log.clear();
  EXPECT_FALSE(scenes.loadSceneNow("Nowhere"));
  EXPECT_TRUE(game.log.contains("scene 'Nowhere' is not in the build list"));
  EXPECT_FALSE(scenes.loadSceneNow(4));
  EXPECT_TRUE(scenes.loadSceneNow("Loading"));
  // Still 3 although Loading was loaded just above: the token ended the subscription.
  EXPECT_EQ(heard.size(), 3u);
  EXPECT_EQ(game.engine().scene().name(), "Loading");
}

// A1 asks for B in its frame hook, before A2 has had its own. A2 still gets that frame, B is
// created and activated after it, and B's first-frame hook waits for the next one.
TEST_F(SceneManagerTest, LoadAskedForDuringAFrameTakesEffectAfterIt) {
  scenes.setBuildList({"A", "B"});
  scene("A", R"({"name": "A1", "components": [{"type": "HookLog", "loadOnFrame": "B"}]},
               {"name": "A2", "components": [{"type": "HookLog"}]})");
  scene("B", R"({"name": "B1", "components": [{"type": "HookLog"}]})");
  ASSERT_TRUE(scenes.loadSceneNow("A"));
  game.frames(1);
  EXPECT_EQ(takeLog(), (std::vector<std::string>{"A1 create", "A2 create", "A1 activate", "A2 activate", "A1 first",
                                                 "A2 first", "A1 frame", "A2 frame", "B1 create", "B1 activate"}));
  EXPECT_EQ(game.engine().scene().name(), "B");
  game.frames(1);
  EXPECT_EQ(takeLog(), (std::vector<std::string>{"B1 first", "B1 frame"}));
}

// A window's loads are built over frames while the game is held: the hooks, the game clock and
// the end-of-frame calls after the load see what a load at the end of the frame shows them.
TEST_F(SceneManagerTest, SpreadLoadHoldsTheGameAndPlaysAsALoadAtTheEndOfTheFrame) {
  scenes.setBuildList({"A", "B", "C"});
  scene("A", R"({"name": "A1", "components": [{"type": "HookLog", "loadOnFrame": "B"}]},
               {"name": "A2", "components": [{"type": "HookLog"}]})");
  // Six parents with a child each, and Last, make 13 objects. The entries can end in a comma
  // because Last follows them. Last asks for C, so a run goes through two loads.
  std::string objects;
  for (int i = 0; i < 6; ++i)
    objects += R"({"name": "B)" + std::to_string(i) + R"(", "components": [{"type": "HookLog"}],
                   "children": [{"name": "Child)" + std::to_string(i) + R"(", "components": [{"type": "HookLog"}]}]},)";
  scene("B", objects + R"({"name": "Last", "components": [{"type": "HookLog", "loadOnFrame": "C"}]})");
  scene("C", R"({"name": "C1", "components": [{"type": "HookLog"}]})");
  // Parsing without the worker keeps the number of held frames free of thread timing.
  scenes.parseInBackground = false;
  scenes.asyncSliceBudget = std::chrono::microseconds(0);  // one unit of work a held frame

  struct Run {
    std::vector<std::string> hooks;
    std::vector<std::string> afterLoad;  // the scene an end-of-frame call after each load saw
    int gameFrames = 0;
    float gameTime = 0;
    int held = 0;
  };
  // Plays A to B to C from a fresh load of A, with the two loads done at once or spread over
  // frames, and returns what the game could notice of it.
  auto play = [&](bool spread) {
    scenes.spreadLoads = spread;
    EXPECT_TRUE(scenes.loadSceneNow("A"));
    Run run;
    // Clock and frame count go on from one run to the next, so a run is measured as the difference
    // from here.
    const int startFrame = static_cast<int>(Time::frameCount());
    const float startTime = Time::time();
    // Drops the lines of loading A, so a run's log starts at "A1 first".
    takeLog();
    // The cap of 200 makes a load that does not finish fail the checks below instead of hanging.
    for (int frame = 0; frame < 200 && game.engine().scene().name() != "C"; ++frame) {
      // Read before the frame, which may itself end the hold. A frame that starts held and
      // finishes the load still counts as held and must not advance the frame count.
      const bool held = game.engine().holding();
      const std::string before = game.engine().scene().name();
      const size_t logged = hookLog().size();
      const int frameCount = static_cast<int>(Time::frameCount());
      // Asked for after the frame's hooks (a delayed call due now) and so after the loads they
      // ask for: it runs after those loads.
      if (!held)
        game.engine().scheduler().schedule(nullptr, "afterHooks", Time::time(), 0, [&] {
          game.engine().afterFrame([&] { run.afterLoad.push_back(game.engine().scene().name()); });
        });
      game.frames(1);
      if (held) {
        ++run.held;
        // Nothing of the game ran: no hook, no clock; the old scene stays until the new one is whole.
        if (game.engine().holding()) {
          // Checked only while the hold goes on, since the frame that ends it changes the scene
          // and logs new hooks.
          EXPECT_EQ(game.engine().scene().name(), before);
          EXPECT_EQ(hookLog().size(), logged);
        }
        EXPECT_EQ(static_cast<int>(Time::frameCount()), frameCount);
      }
    }
    while (game.engine().holding()) game.frames(1), ++run.held;
    // One more frame for C1's first hooks, so the comparison also covers the game after the last
    // load.
    game.frames(1);
    run.hooks = takeLog();
    run.gameFrames = static_cast<int>(Time::frameCount()) - startFrame;
    run.gameTime = Time::time() - startTime;
    return run;
  };
  const Run atOnce = play(false);
  const Run spread = play(true);
  EXPECT_EQ(atOnce.held, 0);
  EXPECT_GT(spread.held, 10);  // 13 objects a unit each, twice over, and the file
  EXPECT_EQ(spread.hooks, atOnce.hooks);
  EXPECT_EQ(spread.afterLoad, atOnce.afterLoad);
  EXPECT_EQ(spread.gameFrames, atOnce.gameFrames);
  EXPECT_FLOAT_EQ(spread.gameTime, atOnce.gameTime);
  EXPECT_EQ(game.engine().scene().name(), "C");
  ASSERT_GE(atOnce.hooks.size(), 5u);
  EXPECT_EQ(atOnce.hooks[3], "A2 frame");
  EXPECT_EQ(atOnce.hooks[4], "B0 create");
  ASSERT_FALSE(atOnce.afterLoad.empty());
  EXPECT_EQ(atOnce.afterLoad.front(), "B");  // A's first frame asked for B: the call after it sees B
}

// Bad is listed but refers to a missing object, Nowhere is not listed at all. In both cases the
// hold must end, or the game would stay frozen on the old scene.
TEST_F(SceneManagerTest, SpreadLoadOfAMissingOrBrokenSceneKeepsTheRunningOne) {
  scenes.setBuildList({"A", "Bad"});
  scene("A", R"({"name": "StillHere"})");
  scene("Bad", R"({"name": "X", "components": [{"type": "Probe", "target": {"ref": "Y"}}]})");
  ASSERT_TRUE(scenes.loadSceneNow("A"));
  scenes.spreadLoads = true;
  game.log.clear();
  for (const char* name : {"Bad", "Nowhere"}) {
    scenes.loadScene(name);
    // The i == 0 part runs a first frame, because a requested load starts only at the end of one
    // and the game is not held before that. The cap ends the wait if the hold does not.
    for (int i = 0; i < 20000 && (i == 0 || game.engine().holding()); ++i) {
      game.frames(1);
      std::this_thread::sleep_for(std::chrono::microseconds(50));
    }
    EXPECT_FALSE(game.engine().holding()) << name;
    EXPECT_NE(game.engine().find("StillHere"), nullptr) << name;
  }
  EXPECT_TRUE(game.log.contains("scene 'Bad' not loaded: scenes/Bad.scene.json: object 'X'"));
  EXPECT_TRUE(game.log.contains("scene 'Nowhere' is not in the build list"));
  scenes.loadScene(7);
  game.frames(2);
  EXPECT_TRUE(game.log.contains("no scene at build index 7"));
}

// Creation goes depth first through the whole file, hidden objects included; activation is a
// second pass over the visible ones. An object can thus find a later one when it is activated.
TEST_F(SceneManagerTest, CreatesEveryObjectBeforeAnyActivationAndLeavesHiddenOnesInactive) {
  scenes.setBuildList({"A"});
  scene("A", R"({"name": "P", "components": [{"type": "HookLog"}],
                 "children": [{"name": "C", "components": [{"type": "HookLog"}]},
                              {"name": "H", "active": false, "components": [{"type": "HookLog"}],
                               "children": [{"name": "HC", "components": [{"type": "HookLog"}]}]}]},
               {"name": "Q", "components": [{"type": "HookLog"}]})");
  ASSERT_TRUE(scenes.loadSceneNow("A"));
  EXPECT_EQ(takeLog(), (std::vector<std::string>{"P create", "C create", "H create", "HC create", "Q create",
                                                 "P activate", "C activate", "Q activate"}));
  game.frames(1);
  EXPECT_EQ(takeLog(), (std::vector<std::string>{"P first", "C first", "Q first", "P frame", "C frame", "Q frame"}));
  // The second argument lets find return an inactive object. HC was held back only by its parent,
  // so it activates with H, inside the call and without a frame.
  game.engine().find("P/H", true)->setActive(true);
  EXPECT_EQ(takeLog(), (std::vector<std::string>{"H activate", "HC activate"}));
}

TEST_F(SceneManagerTest, KeptObjectsSurviveLoadsAndASecondSingletonDestroysItself) {
  scenes.setBuildList({"Splash", "Menu"});
  scene("Splash", R"({"name": "Promo", "components": [{"type": "SingleInstance", "version": 1}],
                      "children": [{"name": "Page"}]},
                     {"name": "Holder", "children": [{"name": "Kept", "keep": true}]},
                     {"name": "Gone"})");
  scene("Menu", R"({"name": "MenuRoot"})");
  ASSERT_TRUE(scenes.loadSceneNow("Splash"));
  SingleInstance* first = SingleInstance::instance;
  ASSERT_NE(first, nullptr);
  // Promo and Kept. Page survives as Promo's child and is not counted itself.
  EXPECT_EQ(game.engine().keptObjects().size(), 2u);

  ASSERT_TRUE(scenes.loadSceneNow("Menu"));
  EXPECT_NE(game.engine().find("Promo/Page"), nullptr);
  EXPECT_NE(game.engine().find("Kept"), nullptr);  // moved to the top level when kept
  EXPECT_EQ(game.engine().find("Gone"), nullptr);
  EXPECT_EQ(game.engine().find("Holder"), nullptr);
  EXPECT_NE(game.engine().find("MenuRoot"), nullptr);

  // Back to the splash scene: its fresh Promo sees the published one and goes.
  ASSERT_TRUE(scenes.loadSceneNow("Splash"));
  game.frames(1);
  // One was created for each load of Splash, and the pointer still names the first: the newcomer
  // gives way, so what the kept one holds survives a return to the scene.
  EXPECT_EQ(SingleInstance::created, 2);
  EXPECT_EQ(SingleInstance::instance, first);
  auto all = game.engine().findAll<SingleInstance>(true);
  ASSERT_EQ(all.size(), 1u);
  EXPECT_EQ(all[0], first);
  ASSERT_TRUE(scenes.loadSceneNow("Menu"));
  EXPECT_EQ(game.engine().findAll<SingleInstance>(true).size(), 1u);
  EXPECT_NE(game.engine().find("Promo"), nullptr);
}

// Taken by value, the shared pointer is copied into the coroutine's frame and keeps the operation
// alive while the sequence is suspended. The int is only pointed at and must outlive the sequence.
Sequence waitFor(std::shared_ptr<SceneLoadOperation> op, int* resumedAtFrame) {
  co_await op;
  *resumedAtFrame = static_cast<int>(Time::frameCount());
}

TEST_F(SceneManagerTest, AsynchronousLoadProgressRisesOverFramesAndASequenceCanWaitForIt) {
  scenes.setBuildList({"Loading", "Big"});
  // Waiter is kept so that its sequence lives through the change of scene. Bar is not, so finding
  // it below shows the old scene is still there.
  scene("Loading", R"({"name": "Waiter", "keep": true, "components": [{"type": "HookLog"}]}, {"name": "Bar"})");
  writeFile(dir.path(), "prefabs/Pin.prefab.json",
            R"({"name": "Pin", "components": [{"type": "Probe", "target": {"ref": "Tip"}}], "children": [{"name": "Tip"}]})");
  std::string objects;
  for (int i = 0; i < 40; ++i)
    objects += (i ? ", " : "") + std::string(R"({"prefab": "prefabs/Pin.prefab.json", "name": "Pin)") + std::to_string(i) +
               R"(", "components": [{"type": "Probe", "peer": {"ref": "Pin0"}}]})";
  scene("Big", objects);
  ASSERT_TRUE(scenes.loadSceneNow("Loading"));
  int heardIndex = -1;
  scenes.subscribeSceneLoaded([&](Scene&, int index) { heardIndex = index; });

  scenes.asyncSliceBudget = std::chrono::microseconds(0);  // one unit of work a frame
  auto op = scenes.loadSceneAsync("Big");
  int resumedAt = 0;
  game.engine().find("Waiter")->getComponent<HookLog>()->startSequence(waitFor(op, &resumedAt));
  std::vector<float> seen;
  int frames = 0;
  // The file is parsed on a worker thread: frames go on meanwhile, so give it real time.
  while (!op->isDone() && frames < 20000) {
    EXPECT_EQ(game.engine().scene().name(), "Loading");
    EXPECT_NE(game.engine().find("Bar"), nullptr);
    // Taken before the frame, so the final 1.0 is not among the values.
    seen.push_back(op->progress());
    game.frames(1);
    ++frames;
    std::this_thread::sleep_for(std::chrono::microseconds(50));
  }
  ASSERT_TRUE(op->isDone());
  EXPECT_FALSE(op->failed()) << op->error();
  EXPECT_EQ(op->progress(), 1.0f);
  EXPECT_EQ(game.engine().scene().name(), "Big");
  EXPECT_EQ(heardIndex, 1);
  for (size_t i = 1; i < seen.size(); ++i) EXPECT_GE(seen[i], seen[i - 1]);
  // 80 objects and 40 references, one a frame: the bar moves in many steps, not at once.
  EXPECT_GT(std::set<float>(seen.begin(), seen.end()).size(), 100u);
  EXPECT_LT(seen.back(), 1.0f);
  auto pin = game.engine().find("Pin7")->getComponents<Probe>();  // the prefab's, then the instance's
  ASSERT_EQ(pin.size(), 2u);
  // Each instance has its own Tip, and the prefab's reference must reach the one under Pin7, not
  // the first in the scene.
  EXPECT_EQ(pin[0]->target, game.engine().find("Pin7/Tip"));
  EXPECT_EQ(pin[1]->peer, game.engine().find("Pin0")->getComponent<Probe>());

  EXPECT_EQ(resumedAt, 0);  // the sequence resumes in the frame after the load
  game.frames(1);
  EXPECT_EQ(resumedAt, static_cast<int>(Time::frameCount()));
}

// The failure is read from the operation: done and failed together, the problem as its error, the
// progress short of 1. Code that looked only at isDone would take it for a success.
TEST_F(SceneManagerTest, FailedAsynchronousLoadEndsWithItsErrorAndKeepsTheScene) {
  scenes.setBuildList({"A", "Bad"});
  scene("A", R"({"name": "StillHere"})");
  scene("Bad", R"({"name": "X", "components": [{"type": "Probe", "target": {"ref": "Y"}}]})");
  ASSERT_TRUE(scenes.loadSceneNow("A"));
  auto op = scenes.loadSceneAsync("Bad");
  for (int i = 0; i < 20000 && !op->isDone(); ++i) {
    game.frames(1);
    std::this_thread::sleep_for(std::chrono::microseconds(50));
  }
  ASSERT_TRUE(op->isDone());
  EXPECT_TRUE(op->failed());
  EXPECT_EQ(op->error(), "scenes/Bad.scene.json: object 'X', component 'Probe', field 'target': no object at 'Y'");
  EXPECT_LT(op->progress(), 1.0f);
  EXPECT_NE(game.engine().find("StillHere"), nullptr);
  // An unlisted name fails at once, with no frame run, and still gives back an operation to ask.
  EXPECT_TRUE(scenes.loadSceneAsync("Unlisted")->failed());
}

}  // namespace
}  // namespace fp::test
