// Animator clips, default clip and transitions read from scene files.

#include <gtest/gtest.h>

#include <fstream>

#include "TestGame.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/data/SceneLoader.h"
#include "platform/render/Animator.h"
#include "platform/render/RenderComponents.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"

namespace fp::test {
namespace {

// The target of the clips' events: it counts calls, so a test can tell an event that fired once
// from one that was missed or repeated.
class Segment : public Component {
 public:
  int done = 0;
  int frozen = 0;
  void CheckObjectsToEnable() { ++done; }
  void Freeze() { ++frozen; }
};

class AnimatorFileTest : public ::testing::Test {
 protected:
  AnimatorFileTest() {
    registry.add<Segment>("Segment")
        .method("CheckObjectsToEnable", &Segment::CheckObjectsToEnable)
        .method("Freeze", &Segment::Freeze);
    registerRenderComponents(registry);
  }
  // The method caller is static and outlives the fixture; clearing it keeps it from being used
  // after this test's registry is gone.
  ~AnimatorFileTest() override { Animator::setMethodCaller({}); }

  // Loads a scene with one object "Flow" holding a Segment and an Animator written as `animator`.
  std::unique_ptr<Scene> load(const std::string& animator) {
    std::filesystem::create_directories(dir.path() / "scenes");
    // `animator` is the inside of the component's JSON object without its braces, such as "clips":
    // [3]. The stream is a temporary, so the file is flushed and closed before the loader reads
    // it.
    std::ofstream(dir.path() / "scenes/A.scene.json")
        << R"({"objects": [{"name": "Flow", "components": [{"type": "Segment"}, {"type": "Animator", )" << animator
        << "}]}]}";
    SceneLoader loader(registry, dir.path(), "scenes/A.scene.json", {});
    loader.runToEnd();
    // Holds the problems of the latest load only, so a test that loads several times does not see
    // old ones.
    problems.clear();
    for (const auto& p : loader.problems()) problems.push_back(p.text());
    return loader.takeScene();
  }

  TestGame game;
  TempDir dir;
  ComponentRegistry registry;
  std::vector<std::string> problems;
};

TEST_F(AnimatorFileTest, AClipFromTheFilePlaysItsTracksAndItsEndEventCallsTheBoundMethod) {
  auto scene = load(R"(
    "defaultClip": "Grow",
    "clips": [
      {"name": "Idle", "length": 1},
      {"name": "Grow", "length": 0.5, "loop": false, "next": "Idle",
       "tracks": [{"path": "", "property": "ScaleY",
                   "keys": [{"time": 0.5, "value": 1}, {"time": 0, "value": 0}]},
                  {"property": "PositionX", "keys": [{"time": 0, "value": 2}, {"time": 0.5, "value": 4}]}],
       "sprites": [{"frames": [{"time": 0, "sprite": "sprites/a.png"}]}],
       "events": [{"function": "CheckObjectsToEnable"}]},
      {"name": "Frozen", "length": 0.2, "loop": false, "events": [{"time": 0.1, "function": "Freeze"}]}
    ],
    "transitions": [{"from": "Idle", "trigger": "freeze", "to": "Frozen"}])");
  ASSERT_TRUE(scene) << (problems.empty() ? "" : problems.front());
  game.engine().installScene(std::move(scene));
  GameObject* flow = game.engine().find("Flow");
  ASSERT_NE(flow, nullptr);
  auto& anim = *flow->getComponent<Animator>();
  auto& segment = *flow->getComponent<Segment>();
  ASSERT_EQ(anim.clips.size(), 3u);
  const AnimationClip& grow = anim.clips[1];
  EXPECT_FALSE(grow.loop);
  ASSERT_EQ(grow.propertyTracks.size(), 2u);
  EXPECT_EQ(grow.propertyTracks[0].curve.keys.front().time, 0.0f);  // sorted on reading
  ASSERT_EQ(grow.spriteTracks.size(), 1u);
  EXPECT_EQ(grow.spriteTracks[0].frames[0].sprite, "sprites/a.png");
  ASSERT_EQ(grow.events.size(), 1u);
  EXPECT_LT(grow.events[0].time, 0.0f);  // no time: at the end

  // Halfway through the 0.5 s clip: ScaleY from 0 to 1 stands at 0.5 and PositionX from 2 to 4 at
  // 3. The tolerances allow for about 0.03 s of frame rounding.
  game.run(0.25f);
  EXPECT_EQ(anim.currentClip(), "Grow");
  EXPECT_NEAR(flow->transform().localScale().y, 0.5f, 0.06f);
  EXPECT_NEAR(flow->transform().localPosition().x, 3.0f, 0.15f);
  EXPECT_EQ(segment.done, 0);

  // 0.6 s in total, past the end at 0.5 s: the end event has fired once, the last key's value
  // holds and "next" has led to Idle. Idle has no tracks, so the scale stays at 1.
  game.run(0.35f);
  EXPECT_EQ(segment.done, 1);
  EXPECT_NEAR(flow->transform().localScale().y, 1.0f, 1e-4f);
  EXPECT_EQ(anim.currentClip(), "Idle");
  // Another second in Idle must not fire Grow's end event again.
  game.run(1.0f);
  EXPECT_EQ(segment.done, 1);

  // The transition leaves from Idle, which is why the clip must have got there first. The 0.3 s
  // run passes both the event at 0.1 s and the end at 0.2 s; without a "next" the animator stays
  // on Frozen.
  anim.SetTrigger("freeze");
  game.run(0.3f);
  EXPECT_EQ(anim.currentClip(), "Frozen");
  EXPECT_EQ(segment.frozen, 1);
}

TEST_F(AnimatorFileTest, ABadClipStopsTheLoadWithItsPlace) {
  struct Case {
    const char* animator;
    const char* expected;
  };
  // Each `expected` is a fragment of the first problem reported: either the path of the faulty
  // value or the words that explain it. "lenght" is misspelt on purpose, since an unknown key must
  // stop the load instead of being ignored.
  const Case cases[] = {
      {R"("clips": [{"name": "A", "lenght": 1}])", "unknown key 'lenght'"},
      {R"("clips": [{"name": "A", "length": 0}])", "clips[0].length"},
      {R"("clips": [{"tracks": [{"property": "Size", "keys": []}]}])", "clips[0].tracks[0].property"},
      {R"("clips": [{"tracks": [{"keys": []}]}])", "needs a \"property\""},
      {R"("clips": [{"tracks": [{"property": "ScaleX", "keys": [{"time": -1, "value": 0}]}]}])", "negative"},
      {R"("clips": [{"events": [{"time": 0.5}]}])", "needs a \"function\""},
      {R"("clips": [{"events": [{"time": "end", "function": "F"}]}])", "clips[0].events[0].time"},
      {R"("clips": [3])", "expected a clip"},
      {R"("transitions": [{"trigger": "go"}])", "needs a \"trigger\" and a \"to\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.animator);
    EXPECT_FALSE(load(c.animator));
    // Must be an ASSERT: front() on an empty vector is undefined.
    ASSERT_FALSE(problems.empty());
    EXPECT_NE(problems.front().find(c.expected), std::string::npos) << problems.front();
  }
}

}  // namespace
}  // namespace fp::test
