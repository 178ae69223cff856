/*
 * Drives a parsed script frame by frame against a fake host and checks the calls it makes, the
 * frame each lands in and the text of its errors; the command-line options are checked here too. A
 * test parses its text, then a loop calls beforeFrame once per 1/60 s frame, and the script calls
 * back into the host, which logs each action under the current frame number. The expected logs
 * therefore pin down timing as well as order. The last test compares a script written out whole
 * with one fed step by step.
 */
#include <gtest/gtest.h>

#include "app/Options.h"
#include "app/Script.h"

namespace fp::app {
namespace {

// Records what the script did, one line per call, with the frame it happened in.
struct FakeHost : ScriptHost {
  // Set by the loop that drives the script, not by the host; a loop that fails to advance it would
  // stamp all calls alike.
  int frame = 0;
  std::vector<std::string> calls;
  void note(const std::string& s) { calls.push_back(std::to_string(frame) + " " + s); }
  // The casts drop the fraction, so expected calls compare whole pixels.
  static std::string xy(glm::vec2 p) { return std::to_string(int(p.x)) + "," + std::to_string(int(p.y)); }
  void pointerDown(glm::vec2 p) override { note("down " + xy(p)); }
  void pointerMove(glm::vec2 p) override { note("move " + xy(p)); }
  void pointerUp(glm::vec2 p) override { note("up " + xy(p)); }
  std::optional<glm::vec2> centreOf(const std::string& path, std::string& error) override {
    // Box is the single object that exists; any other path takes the error route a script must
    // stop on.
    if (path == "Box") return glm::vec2{100, 200};
    error = "no object '" + path + "'";
    return std::nullopt;
  }
  void back() override { note("back"); }
  bool shot(const std::string& f, std::string& error) override {
    // Noted before the outcome is decided, so a failed shot still shows in the calls.
    note("shot " + f);
    if (f != "full.png") return true;
    error = "the disk is full";
    return false;
  }
};

Script parse(const std::string& text) {
  std::string error;
  auto s = Script::parse(text, error);
  EXPECT_TRUE(s) << error;
  // A refused text fails the test without ending it; the empty script lets the caller carry on.
  return s ? *s : Script{};
}

// Runs frames of 1/60 s until the script ends (or fails), at most `limit`.
int play(Script& s, FakeHost& h, int limit = 1000) {
  for (h.frame = 0; h.frame < limit && !s.finished(); ++h.frame)
    if (!s.beforeFrame(h, 1.0f / 60)) break;
  return h.frame;
}

TEST(Script, TapGoesDownAndUpInConsecutiveFramesAndWaitsCountFrames) {
  Script s = parse(" tap 540 960 ; wait 0.5;back;shot a.png ");
  FakeHost h;
  play(s, h);
  // The tap takes frames 0 and 1, the wait 30 frames (0.5 * 60), 2 to 31, so back comes at 32. The
  // shot shares that frame because back uses none up.
  EXPECT_EQ(h.calls, (std::vector<std::string>{"0 down 540,960", "1 up 540,960", "32 back", "32 shot a.png"}));
}

TEST(Script, DragMovesInStepsFromTheObjectToThePoint) {
  Script s = parse("drag Box 200 400");
  FakeHost h;
  play(s, h);
  // One down, ten moves and one up, each in its own frame; the fifth move is halfway from 100,200
  // to 200,400.
  ASSERT_EQ(h.calls.size(), 12u);
  EXPECT_EQ(h.calls.front(), "0 down 100,200");
  EXPECT_EQ(h.calls[5], "5 move 150,300");
  EXPECT_EQ(h.calls[10], "10 move 200,400");
  EXPECT_EQ(h.calls.back(), "11 up 200,400");
}

TEST(Script, AShotThatCannotBeWrittenStopsTheScriptThere) {
  Script s = parse("shot a.png; shot full.png; back");
  FakeHost h;
  play(s, h);
  EXPECT_EQ(s.error(), "script step 'shot full.png': the disk is full");
  EXPECT_EQ(h.calls, (std::vector<std::string>{"0 shot a.png", "0 shot full.png"}));
}

TEST(Script, MissingObjectStopsTheScriptThere) {
  Script s = parse("press Box; press Nope; back");
  FakeHost h;
  play(s, h);
  EXPECT_FALSE(s.error().empty());
  EXPECT_NE(s.error().find("press Nope"), std::string::npos);
  EXPECT_NE(s.error().find("no object 'Nope'"), std::string::npos);
  EXPECT_EQ(h.calls.size(), 2u);  // the first press only
  // The failure lasts: asking for another frame is refused again and does not go on to back.
  EXPECT_FALSE(s.beforeFrame(h, 1.0f / 60));
}

TEST(Script, BadStepsAreRefusedWithTheStepNamed) {
  // The last four are well-formed numbers refused for their size or place, while the text is
  // parsed and before any host is involved.
  for (const char* bad : {"wait", "wait -1", "wait soon", "tap 1", "tap 1 2 3", "press", "drag Box 1", "shot",
                          "back now", "fly 3", "tap 1e30 1e30", "tap -1e38 5", "drag Box 4000 10", "tap 540 -1921"}) {
    std::string error;
    EXPECT_FALSE(Script::parse(bad, error)) << bad;
    EXPECT_NE(error.find(bad), std::string::npos) << error;
  }
  std::string error;
  // Empty steps are skipped, so separators alone give a valid script with no steps.
  EXPECT_TRUE(Script::parse(";; ;", error)->empty());
}

TEST(Options, ValuesAreReadAndCheckedByKind) {
  const char* argv[] = {"frostpin", "--headless", "--no-render", "--seconds", "1.5", "--do", "tap 1 2",
                        "--do", "back", "--window", "720x1280", "--data-dir", "/tmp/x"};
  std::string error;
  auto o = Options::parse(13, argv, error);
  ASSERT_TRUE(o) << error;
  EXPECT_TRUE(o->headless && o->noRender && !o->bare);
  EXPECT_FLOAT_EQ(*o->seconds, 1.5f);
  // A repeated --do adds to the script in order, joined by the step separator.
  EXPECT_EQ(o->script, "tap 1 2;back");
  EXPECT_EQ(o->windowWidth, 720);
  EXPECT_EQ(o->windowHeight, 1280);
  EXPECT_EQ(*o->dataDir, "/tmp/x");

  const char* bare[] = {"frostpin"};
  EXPECT_TRUE(Options::parse(1, bare, error)->bare);
  // Each list needs at least two entries, as args[1] labels a failure.
  for (auto args : std::vector<std::vector<const char*>>{{"frostpin", "--level"},
                                                         {"frostpin", "--level", "-3"},
                                                         {"frostpin", "--seconds", "nan"},
                                                         {"frostpin", "--window", "big"},
                                                         {"frostpin", "--level", "2", "--scene", "Menu"}}) {
    EXPECT_FALSE(Options::parse(static_cast<int>(args.size()), args.data(), error)) << args[1];
    EXPECT_FALSE(error.empty());
  }
}

}  // namespace
}  // namespace fp::app

namespace fp::app {
namespace {

// The solver builds its scripts a step at a time as they run out; written out in full, the same
// steps must land on the same frames, or an answer would not replay.
TEST(Script, StepsFedAsTheScriptRunsOutLandOnTheFramesOfTheWholeScript) {
  Script whole = parse("wait 1.5; tap 1 1; wait 2.5; back");
  FakeHost a;
  play(whole, a);

  Script fed;
  // The waits add up to those of the whole script: 0.5 + 1 = 1.5 s before the tap, 0.5 + 0.5 + 1.5
  // = 2.5 s after it.
  const std::vector<std::string> pieces = {"wait 0.5", "wait 1", "tap 1 1", "wait 0.5", "wait 0.5", "wait 1.5", "back"};
  size_t next = 0;
  int asked = 0;
  fed.onRunOut([&](Script& s) {
    ++asked;
    // Once the pieces are used up nothing is appended, which lets the script finish.
    if (next < pieces.size()) s.append(parse(pieces[next++]).steps().front());
  });
  FakeHost b;
  for (b.frame = 0; b.frame < 400 && next <= pieces.size(); ++b.frame) {
    // Running out in mid-frame must not cost a frame: the next step has to start in the same one,
    // or each join would push later calls back.
    ASSERT_TRUE(fed.beforeFrame(b, 1.0f / 60));
    if (next == pieces.size() && fed.finished()) break;
  }
  // 90 frames of waiting, the tap in 90 and 91, then 150 frames from 92 to 241.
  EXPECT_EQ(a.calls, (std::vector<std::string>{"90 down 1,1", "91 up 1,1", "242 back"}));
  EXPECT_EQ(b.calls, a.calls);
  EXPECT_GE(asked, static_cast<int>(pieces.size()));
}

}  // namespace
}  // namespace fp::app
