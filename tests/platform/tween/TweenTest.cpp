/*
 * Runs tweens inside a stepped game and compares transforms, callback counts and the number of
 * live tweens with worked values. A test fills a TweenArgs, passes it with the target object to a
 * static Tween call, then advances the TestGame, and the tween moves on with those frames. A
 * callback is a name, an owner that may be null, and a lambda. At 60 frames a second a tween of
 * one second makes 60 updates, and with the default easing half the time gives half the way; the
 * expected numbers follow from that.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "TestGame.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenManager.h"

using fp::Component;
using fp::EaseType;
using fp::GameObject;
using fp::Tween;
using fp::TweenArgs;
using fp::test::TestGame;

namespace {

// Asks for the same scale tween on its own object every frame. The arguments are built afresh each
// time but with equal values, callback names and owner, which is what lets a repeated request
// count as the tween already running. The counters show how often that one tween updated and
// ended. A later test uses it only as the owner of a callback.
struct Mask : Component {
  int updates = 0;
  int completes = 0;
  TweenArgs growth() {
    TweenArgs a;
    a.x = 25;
    a.y = 25;
    a.time = 1.0f;
    a.onUpdate = {"tweenOnUpdateCallBack", this, [this] { ++updates; }};
    a.onComplete = {"OnGrown", this, [this] { ++completes; }};
    return a;
  }
  void onFrame() override { Tween::scaleTo(gameObject(), growth()); }
};

TEST(Tween, SameTweenStartedEveryFrameRunsOnceAndEndsOnce) {
  TestGame game;
  auto& m = game.create("Mask").addComponent<Mask>();
  // One frame short of the end: the scale should be about 1 + 24 * 59 / 60 = 24.6, between the two
  // bounds.
  game.frames(59);
  EXPECT_LT(m.transform().localScale().x, 25.0f);
  EXPECT_GT(m.transform().localScale().x, 20.0f) << "a restart every frame would keep it near 1";
  game.frames(1);
  EXPECT_FLOAT_EQ(m.transform().localScale().x, 25.0f);
  EXPECT_EQ(m.completes, 1);
  EXPECT_EQ(m.updates, 60);
  EXPECT_FLOAT_EQ(m.transform().localScale().z, 1.0f) << "z was not given";
}

TEST(Tween, DifferentParametersStopTheRunningTween) {
  TestGame game;
  GameObject& o = game.create("O");
  int firstDone = 0;
  TweenArgs a;
  a.x = 10;
  a.time = 1;
  a.onComplete = {"First", nullptr, [&] { ++firstDone; }};
  Tween::moveTo(o, a);
  game.run(0.5f);
  TweenArgs b;
  b.x = -10;
  b.time = 1;
  // Same object and same kind of tween but another target, so this one replaces the first halfway
  // through, and the first never reports completion.
  Tween::moveTo(o, b);
  EXPECT_EQ(Tween::count(o), 1);
  game.run(1.0f);
  EXPECT_EQ(firstDone, 0);
  EXPECT_FLOAT_EQ(o.transform().position().x, -10.0f);
}

TEST(Tween, ValueTweensNeverConflict) {
  TestGame game;
  GameObject& o = game.create("O");
  std::vector<float> a, b;
  TweenArgs args;
  args.time = 1;
  args.onUpdate = {"tweenOnUpdateCallBack", nullptr, [&](float v) { a.push_back(v); }};
  Tween::valueTo(o, 0, 20, args);
  args.onUpdate = {"tweenOnUpdateCallBack", nullptr, [&](float v) { b.push_back(v); }};
  // Matches the first call in object, range, time and callback name, yet both must run to the end
  // with 60 updates each.
  Tween::valueTo(o, 0, 20, args);
  game.run(1.0f);
  ASSERT_EQ(a.size(), 60u);
  ASSERT_EQ(b.size(), 60u);
  EXPECT_FLOAT_EQ(a.back(), 20.0f);
  // Index 29 is the 30th of 60 updates, so half of the way from 0 to 20.
  EXPECT_NEAR(a[29], 10.0f, 1e-3f);
}

TEST(Tween, FromTweenJumpsBeforeItsDelayAndReturns) {
  TestGame game;
  GameObject& star = game.create("Star");
  star.transform().setLocalScale({1, 1, 1});
  TweenArgs a;
  a.x = 2.5f;
  a.y = 2.5f;
  a.time = 0.5f;
  a.delay = 1.0f;
  a.easetype = EaseType::spring;
  // The given scale is the start and the object's own scale of 1 is the end. The jump happens
  // inside this call, before any frame has run.
  Tween::scaleFrom(star, a);
  EXPECT_EQ(star.transform().localScale(), glm::vec3(2.5f, 2.5f, 1.0f));
  game.run(0.9f);
  EXPECT_EQ(star.transform().localScale(), glm::vec3(2.5f, 2.5f, 1.0f)) << "held through the delay";
  // 1.6 s in all, past the 1 s delay and the 0.5 s tween.
  game.run(0.7f);
  EXPECT_FLOAT_EQ(star.transform().localScale().x, 1.0f);
}

TEST(Tween, HiddenObjectFreezesAndResumes) {
  TestGame game;
  GameObject& o = game.create("O");
  TweenArgs a;
  a.x = 60;
  a.time = 1;
  Tween::moveTo(o, a);
  game.run(0.5f);
  const float mid = o.transform().position().x;
  EXPECT_NEAR(mid, 30.0f, 1e-3f);
  o.setActive(false);
  // Longer than the half second the tween had left, so a tween that kept running while hidden
  // would have reached 60.
  game.run(2.0f);
  EXPECT_FLOAT_EQ(o.transform().position().x, mid);
  o.setActive(true);
  game.run(0.5f);
  EXPECT_FLOAT_EQ(o.transform().position().x, 60.0f);
}

TEST(Tween, HiddenObjectHoldsItsDelayToo) {
  TestGame game;
  GameObject& o = game.create("O");
  TweenArgs a;
  a.x = 1;
  a.time = 0.1f;
  a.delay = 0.5f;
  Tween::moveTo(o, a);
  o.setActive(false);
  game.run(2.0f);
  o.setActive(true);
  // Only 0.3 s of the 0.5 s delay has passed since the object was shown. The next 0.4 s brings it
  // to 0.7 s, past the delay and the 0.1 s move.
  game.run(0.3f);
  EXPECT_FLOAT_EQ(o.transform().position().x, 0.0f);
  game.run(0.4f);
  EXPECT_FLOAT_EQ(o.transform().position().x, 1.0f);
}

// Each way round and on both sides of half a turn: a turn of 200 or 250 degrees the short way is
// 160 or 110 the other way, so a threshold anywhere but 180 sends one of these the long way.
TEST(Tween, RotationTakesTheShorterArc) {
  struct Case {
    float from, to;
    float turn;  // signed, degrees: the shorter arc
  };
  const Case cases[] = {{350, 10, 20}, {10, 350, -20}, {0, 90, 90},    {0, 200, -160},
                        {0, 250, -110}, {200, 0, 160}, {250, 0, 110}, {100, 300, -160}};
  // fmod keeps the sign of its first argument, so the added 360 and second fmod bring negative
  // angles into range: -20 becomes 340.
  auto wrapped = [](float deg) { return std::fmod(std::fmod(deg, 360.0f) + 360.0f, 360.0f); };
  auto apart = [&](float a, float b) {  // the smaller angle between two headings
    const float d = wrapped(a - b);
    return std::min(d, 360.0f - d);
  };
  for (const Case& c : cases) {
    TestGame game;
    GameObject& o = game.create("Valve");
    o.transform().setEulerAngles({0, 0, c.from});
    TweenArgs a;
    a.z = c.to;
    a.time = 1;
    a.easetype = EaseType::linear;
    Tween::rotateTo(o, a);
    float offArc = 0;  // how far the turn strayed from the arc between start and end
    for (int i = 1; i <= 60; ++i) {
      game.frames(1);
      // May leave the range 0 to 360, as 350 + 20 = 370 does, because apart() compares headings
      // and takes 370 for 10. From 0 to 200 the halfway heading is -80, or 280; the long way round
      // would be at 100, which is 180 degrees off.
      const float expected = c.from + c.turn * static_cast<float>(i) / 60.0f;
      offArc = std::max(offArc, apart(o.transform().eulerAngles().z, expected));
    }
    EXPECT_LE(offArc, 0.5f) << c.from << " to " << c.to << " went the long way round";
    EXPECT_NEAR(apart(o.transform().eulerAngles().z, c.to), 0.0f, 1e-2f) << c.from << " to " << c.to;
  }
}

TEST(Tween, SpringOvershootsAndSettlesOnTheEnd) {
  TestGame game;
  GameObject& o = game.create("O");
  TweenArgs a;
  a.x = 1;
  a.time = 0.5f;
  a.easetype = EaseType::spring;
  Tween::scaleTo(o, a);
  // Set after the tween was requested but before its first frame, which has to read the start from
  // here. Starting from the scale of 1 it would go from 1 to 1 and show no overshoot.
  o.transform().setLocalScale({0, 0, 0});
  float peak = 0;
  for (int i = 0; i < 30; ++i) {
    game.frames(1);
    peak = std::max(peak, o.transform().localScale().x);
  }
  EXPECT_GT(peak, 1.05f);
  EXPECT_FLOAT_EQ(o.transform().localScale().x, 1.0f);
}

TEST(Tween, PunchIsZeroAtBothEnds) {
  TestGame game;
  GameObject& o = game.create("Key");
  o.transform().setLocalScale({1, 1, 1});
  TweenArgs a;
  a.time = 1;
  Tween::punchScale(o, {0.5f, 0.5f, 0}, a);
  EXPECT_EQ(o.transform().localScale(), glm::vec3(1));
  float moved = 0;
  for (int i = 0; i < 60; ++i) {
    game.frames(1);
    // Tracks the largest distance from the resting scale, since the end values alone would also
    // fit a punch that did nothing.
    moved = std::max(moved, std::abs(o.transform().localScale().x - 1));
  }
  EXPECT_GT(moved, 0.2f);
  EXPECT_EQ(o.transform().localScale(), glm::vec3(1));
  EXPECT_FLOAT_EQ(fp::punch(1.0f, 0.0f), 0.0f);
}

TEST(Tween, LoopAndPingPong) {
  TestGame game;
  GameObject& l = game.create("L");
  GameObject& p = game.create("P");
  TweenArgs a;
  a.x = 1;
  a.time = 1;
  a.looptype = fp::LoopType::loop;
  Tween::moveTo(l, a);
  // Reusing the arguments must not alter the tween already started on the other object, which goes
  // on looping.
  a.looptype = fp::LoopType::pingPong;
  Tween::moveTo(p, a);
  // Halfway through the second pass both are at 0.5, one going out and one coming back. Only the
  // next quarter second tells them apart: 0.75 against 0.25.
  game.run(1.5f);
  EXPECT_NEAR(l.transform().position().x, 0.5f, 1e-3f);
  EXPECT_NEAR(p.transform().position().x, 0.5f, 1e-3f);
  game.run(0.25f);
  EXPECT_NEAR(l.transform().position().x, 0.75f, 1e-3f);
  EXPECT_NEAR(p.transform().position().x, 0.25f, 1e-3f) << "on its way back";
  EXPECT_EQ(Tween::count(l), 1);
}

TEST(Tween, LocalSpaceMovesInTheParent) {
  TestGame game;
  GameObject& parent = game.create("Panel");
  parent.transform().setPosition({100, 0, 0});
  GameObject& o = parent.createChild("Pop");
  o.transform().setLocalPosition({0, 1000, 0});
  TweenArgs a;
  a.y = 0;
  a.time = 0.4f;
  // The target is read in the parent's space: local y goes from 1000 to 0 while x and z, not
  // given, stay at 0. The world position therefore ends on the parent's, at x = 100.
  a.isLocal = true;
  Tween::moveTo(o, a);
  game.run(0.4f);
  EXPECT_EQ(o.transform().localPosition(), glm::vec3(0));
  EXPECT_EQ(o.transform().position(), glm::vec3(100, 0, 0));
}

TEST(Tween, StopAndDestroyEndTweensWithoutCallbacks) {
  TestGame game;
  GameObject& o = game.create("O");
  int done = 0;
  TweenArgs a;
  a.x = 1;
  a.onComplete = {"Done", nullptr, [&] { ++done; }};
  Tween::moveTo(o, a);
  Tween::scaleTo(o, a);
  EXPECT_TRUE(Tween::isTweening(o));
  // Ends the move and the scale together, though they are different kinds of tween.
  Tween::stop(o);
  EXPECT_FALSE(Tween::isTweening(o));
  GameObject& d = game.create("D");
  Tween::moveTo(d, a);
  game.engine().destroy(d);
  game.run(2);
  EXPECT_EQ(done, 0);
  EXPECT_EQ(game.engine().tweens().size(), 0u);
}

TEST(Tween, CallbackOfADestroyedComponentIsDropped) {
  TestGame game;
  GameObject& o = game.create("O");
  auto& listener = game.create("L").addComponent<Mask>();
  int calls = 0;
  TweenArgs a;
  a.x = 1;
  // The owner sits on another object than the one being moved, so the callback has to end with its
  // owner and not with the tween's target.
  a.onUpdate = {"tweenOnUpdateCallBack", &listener, [&] { ++calls; }};
  Tween::moveTo(o, a);
  game.frames(2);
  game.engine().destroy(listener.gameObject());
  game.frames(2);
  game.run(2);
  EXPECT_EQ(calls, 3) << "two frames, then the frame of the destroy, then nothing";
}

}  // namespace
