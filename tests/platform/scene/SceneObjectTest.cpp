/*
 * Checks the life of scene objects: which hooks a component hears and in what order, how hiding,
 * disabling and destroying act, how lookups treat hidden objects, and what survives a scene
 * change. Most order tests attach a component that writes its hooks to a log owned by the test,
 * run some frames and compare the log. Steps already covered are cleared from the log first, so
 * that a test compares just the hooks it is about.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestGame.h"

using fp::Component;
using fp::GameObject;
using fp::test::TestGame;

namespace {

// Writes every hook it hears into a shared journal, as "name:hook".
struct Journal : Component {
  // While this is null the hooks are silent, which hides those that run before the log is
  // attached.
  std::vector<std::string>* out = nullptr;
  std::string id;
  void note(const char* hook) { if (out) out->push_back(id + ":" + hook); }
  void onCreate() override { note("create"); }
  void onActivate() override { note("activate"); }
  void onDeactivate() override { note("deactivate"); }
  void onFirstFrame() override { note("first"); }
  void onFrame() override { note("frame"); }
  void onDestroy() override { note("destroy"); }
};

// On an object already in the scene, the create and activate hooks run inside addComponent, before
// the log is set, so they go unrecorded; tests that expect them build the tree first and adopt it
// afterwards.
Journal& journal(GameObject& o, std::vector<std::string>& out, std::string id) {
  // Set the journal before the object is live so onCreate is heard: build detached, then adopt.
  auto& j = o.addComponent<Journal>();
  j.out = &out;
  j.id = std::move(id);
  return j;
}

TEST(SceneObject, HiddenObjectIsCreatedButNotActivatedUntilShown) {
  std::vector<std::string> log;  // outlives the game: teardown hooks write to it
  TestGame game;
  auto root = std::make_unique<GameObject>("Level");
  // Hidden before it is adopted, so entering the scene creates it without activating it.
  root->setActive(false);
  journal(*root, log, "L");
  game.scene().adoptRoot(std::move(root));
  EXPECT_EQ(log, (std::vector<std::string>{"L:create"}));

  game.frames(2);
  EXPECT_EQ(log.size(), 1u) << "a hidden object gets no first frame";

  game.engine().find("Level", true)->setActive(true);
  game.frames(2);
  // The first-frame hook comes in the same frame as the first normal one: two frames give one
  // "first" and two "frame" entries.
  EXPECT_EQ(log, (std::vector<std::string>{"L:create", "L:activate", "L:first", "L:frame", "L:frame"}));
}

TEST(SceneObject, WholeTreeIsCreatedBeforeAnyActivation) {
  std::vector<std::string> log;  // outlives the game: teardown hooks write to it
  TestGame game;
  auto root = std::make_unique<GameObject>("A");
  journal(*root, log, "A");
  journal(root->createChild("B"), log, "B");
  game.scene().adoptRoot(std::move(root));
  // Creation runs through the whole tree before activation starts, parent before child in both, so
  // an activate hook can rely on the other components being created.
  EXPECT_EQ(log, (std::vector<std::string>{"A:create", "B:create", "A:activate", "B:activate"}));
}

TEST(SceneObject, HidingAParentDeactivatesChildrenAndStopsTheirFrames) {
  std::vector<std::string> log;  // outlives the game: teardown hooks write to it
  TestGame game;
  GameObject& parent = game.create("P");
  GameObject& child = parent.createChild("C");
  journal(child, log, "C");
  // Uses up the first-frame hook, so that the cleared log shows just what follows from hiding.
  game.frames(1);
  log.clear();

  parent.setActive(false);
  // The child's own flag stays set; it is inactive because its parent is, and so it returns with
  // the parent.
  EXPECT_TRUE(child.activeSelf());
  EXPECT_FALSE(child.activeInHierarchy());
  game.frames(3);
  EXPECT_EQ(log, (std::vector<std::string>{"C:deactivate"}));

  parent.setActive(true);
  game.frames(1);
  // Showing it again activates it but brings no second first-frame hook.
  EXPECT_EQ(log, (std::vector<std::string>{"C:deactivate", "C:activate", "C:frame"}));
}

TEST(SceneObject, DisabledComponentSkipsFramesButSiblingsRun) {
  std::vector<std::string> log;  // outlives the game: teardown hooks write to it
  TestGame game;
  GameObject& o = game.create("O");
  auto& a = journal(o, log, "a");
  journal(o, log, "b");
  game.frames(1);
  log.clear();
  a.setEnabled(false);
  game.frames(1);
  // Disabling one component deactivates it alone; its sibling on the same object still gets its
  // frame.
  EXPECT_EQ(log, (std::vector<std::string>{"a:deactivate", "b:frame"}));
  EXPECT_FALSE(a.isActiveAndEnabled());
}

TEST(SceneObject, DestroyTakesEffectAtTheEndOfTheFrameAndEndsDelayedCalls) {
  std::vector<std::string> log;  // outlives the game: teardown hooks write to it
  TestGame game;
  GameObject& o = game.create("Doomed");
  auto& j = journal(o, log, "D");
  int calls = 0;
  j.invoke("Later", 0.5f, [&] { ++calls; });
  // The handle turns false once the object is gone, where a plain pointer would dangle.
  auto handle = fp::Handle<GameObject>(&o);
  game.frames(1);

  game.engine().destroy(o);
  EXPECT_TRUE(handle) << "still there until the frame ends";
  EXPECT_EQ(game.engine().find("Doomed"), nullptr) << "but no longer found";
  game.frames(1);
  EXPECT_FALSE(handle);
  EXPECT_EQ(log.back(), "D:destroy");
  // Runs well past the 0.5 s delay: the pending call ended with its component.
  game.run(1.0f);
  EXPECT_EQ(calls, 0);
}

TEST(SceneObject, FindHelpers) {
  TestGame game;
  struct Marker : Component {};
  GameObject& root = game.create("Root");
  GameObject& shown = root.createChild("Shown");
  GameObject& hidden = root.createChild("Hidden");
  GameObject& deep = hidden.createChild("Deep");
  auto& m1 = shown.addComponent<Marker>();
  auto& m2 = hidden.addComponent<Marker>();
  auto& m3 = deep.addComponent<Marker>();
  // Hides Deep as well, through its parent, while Deep's own flag stays set.
  hidden.setActive(false);

  EXPECT_EQ(game.engine().findFirst<Marker>(), &m1);
  EXPECT_EQ(root.getComponentsInChildren<Marker>(), (std::vector<Marker*>{&m1}));
  // With true, hidden objects are included; the result follows the tree, parent before child.
  EXPECT_EQ(root.getComponentsInChildren<Marker>(true), (std::vector<Marker*>{&m1, &m2, &m3}));
  // The search begins at the object itself, so Deep's own marker is found before the one on
  // Hidden.
  EXPECT_EQ(deep.getComponentInParent<Marker>(true), &m3);
  EXPECT_EQ(deep.getComponentInParent<Marker>(false), nullptr) << "hidden ancestors are skipped";
  // The path is relative to the object it is called on, and this lookup sees hidden children
  // without a flag; the engine's needs one.
  EXPECT_EQ(root.find("Hidden/Deep"), &deep);
  EXPECT_EQ(game.engine().find("Root/Hidden/Deep"), nullptr);
  EXPECT_EQ(game.engine().find("Root/Hidden/Deep", true), &deep);
  EXPECT_EQ(deep.path(), "Root/Hidden/Deep");

  // The other two markers are already hidden, so nothing active is left to find.
  m1.gameObject().setActive(false);
  EXPECT_EQ(game.engine().findFirst<Marker>(), nullptr);
}

TEST(SceneObject, KeptObjectsSurviveASceneChangeAndOthersGo) {
  TestGame game;
  GameObject& kept = game.create("Front");
  GameObject& child = game.create("Holder").createChild("Wrapper");
  kept.keepAcrossLoads();
  // Wrapper is kept but its parent Holder is not, so it has to leave Holder to survive.
  child.keepAcrossLoads();
  game.create("Level");
  auto keptHandle = fp::Handle<GameObject>(&kept);
  auto level = fp::Handle<GameObject>(game.engine().find("Level"));

  // The old scene goes here, and with it the Level object; the handles taken above tell afterwards
  // which objects still exist.
  game.engine().installScene(std::make_unique<fp::Scene>("Menu", 1));
  EXPECT_TRUE(keptHandle);
  EXPECT_FALSE(level);
  EXPECT_EQ(game.engine().find("Front"), &kept);
  EXPECT_EQ(game.engine().find("Wrapper"), &child) << "a kept child moves to the top";
  EXPECT_EQ(game.scene().name(), "Menu");
}

TEST(SceneObject, ComponentAddedDuringAFrameStartsOnTheNext) {
  std::vector<std::string> log;  // outlives the game: teardown hooks write to it
  TestGame game;
  struct Spawner : Component {
    // Has no initial value: it must be set before the first frame runs, as the test does.
    std::vector<std::string>* out;
    bool done = false;
    void onFrame() override {
      if (done) return;
      done = true;
      // Added while the frame is under way, the new component gets its first frame in the next
      // one. Its create and activate hooks run right here, with no log set yet.
      auto& j = gameObject().addComponent<Journal>();
      j.out = out;
      j.id = "new";
    }
  };
  auto& s = game.create("S").addComponent<Spawner>();
  s.out = &log;
  game.frames(1);
  EXPECT_TRUE(log.empty()) << "its onCreate ran before out was set";
  game.frames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"new:first", "new:frame"}));
}

}  // namespace
