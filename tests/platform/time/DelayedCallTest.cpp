/*
 * Checks the calls a component schedules on itself by name: when they run, in what order, and what
 * cancels or holds them. A test builds its own TestGame, puts a Host on a new object, schedules
 * lambdas that count or record, then steps the game by frames or seconds and reads the results.
 * The time scale is static state outside the TestGame, so the tests that change it set it back to
 * 1 before they end.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestGame.h"

using fp::Component;
using fp::test::TestGame;

namespace {

struct Host : Component {};

TEST(DelayedCall, RunsAfterItsDelayByName) {
  TestGame game;
  auto& h = game.create("H").addComponent<Host>();
  int shown = 0;
  h.invoke("ShowHud", 1.5f, [&] { ++shown; });
  EXPECT_TRUE(h.isInvoking("ShowHud"));
  EXPECT_FALSE(h.isInvoking("RequestAd"));
  // 89 frames are about 1.483 s, one frame short of the delay, so a call that runs early shows
  // here.
  game.frames(89);
  EXPECT_EQ(shown, 0);
  game.frames(1);  // 90 frames at 60 a second: exactly 1.5 s
  EXPECT_EQ(shown, 1);
  EXPECT_FALSE(h.isInvoking("ShowHud"));
}

TEST(DelayedCall, CancelByNameLeavesOthers) {
  TestGame game;
  auto& h = game.create("H").addComponent<Host>();
  std::vector<std::string> ran;
  h.invoke("A", 0.1f, [&] { ran.push_back("A"); });
  h.invoke("B", 0.1f, [&] { ran.push_back("B"); });
  h.invoke("A", 0.2f, [&] { ran.push_back("A2"); });
  // Both pending calls named A must go, the one at 0.1 s and the one at 0.2 s; the run of 0.5 s
  // passes both delays, so a leftover would be recorded.
  h.cancelInvoke("A");
  game.run(0.5f);
  EXPECT_EQ(ran, (std::vector<std::string>{"B"}));
}

TEST(DelayedCall, SameTimeRunsInScheduleOrderAndKeepsRunningWhileHidden) {
  TestGame game;
  auto& h = game.create("H").addComponent<Host>();
  std::vector<int> ran;
  for (int i = 0; i < 5; ++i) h.invoke("Step", 0.25f, [&ran, i] { ran.push_back(i); });
  // Hidden before the calls are due, so all five have to run on an inactive object.
  h.gameObject().setActive(false);
  game.run(0.3f);
  EXPECT_EQ(ran, (std::vector<int>{0, 1, 2, 3, 4}));
}

TEST(DelayedCall, RepeatingUntilCancelledFromInside) {
  TestGame game;
  auto& h = game.create("H").addComponent<Host>();
  int n = 0;
  h.invokeRepeating("Tick", 0.0f, 0.5f, [&] {
    // Cancels the call while it is running. The runs fall at about 0, 0.5 and 1 s, and the rest of
    // the 5 s would show a fourth.
    if (++n == 3) h.cancelInvoke("Tick");
  });
  game.run(5.0f);
  EXPECT_EQ(n, 3);
}

TEST(DelayedCall, ZeroDelayFromInsideAWaitsForTheNextRun) {
  TestGame game;
  auto& h = game.create("H").addComponent<Host>();
  int n = 0;
  std::function<void()> again = [&] {
    ++n;
    h.invoke("Again", 0.0f, again);
  };
  h.invoke("Again", 0.0f, again);
  game.frames(3);
  EXPECT_EQ(n, 3) << "one run per frame, never a spin inside one frame";
}

TEST(DelayedCall, TimeScaleZeroHoldsThemAndUnscaledTimeStillRuns) {
  TestGame game;
  auto& h = game.create("H").addComponent<Host>();
  int n = 0;
  h.invoke("Later", 0.5f, [&] { ++n; });
  fp::Time::setTimeScale(0.0f);
  game.run(2.0f);
  EXPECT_EQ(n, 0);
  EXPECT_NEAR(fp::Time::unscaledTime(), 2.0f, 1e-4f);
  EXPECT_NEAR(fp::Time::time(), 0.0f, 1e-6f);
  fp::Time::setTimeScale(1.0f);
  // The stopped 2 s used up none of the delay, so the whole 0.5 s is still to run.
  game.run(0.5f);
  EXPECT_EQ(n, 1);
}

// A real-time call keeps to the clock on the wall whatever the time scale, and is cancelled and
// asked after by name like the others.
TEST(DelayedCall, RealtimeCallsIgnoreTheTimeScale) {
  TestGame game;
  auto& h = game.create("H").addComponent<Host>();
  int real = 0, scaled = 0, cancelled = 0;
  h.invokeRealtime("Real", 0.5f, [&] { ++real; });
  h.invoke("Scaled", 0.5f, [&] { ++scaled; });
  h.invokeRealtime("Cancelled", 0.5f, [&] { ++cancelled; });
  EXPECT_TRUE(h.isInvoking("Real"));
  h.cancelInvoke("Cancelled");
  EXPECT_FALSE(h.isInvoking("Cancelled"));
  fp::Time::setTimeScale(0.25f);
  game.run(0.45f);
  EXPECT_EQ(real, 0);
  game.run(0.1f);
  EXPECT_EQ(real, 1) << "0.5 s of real time";
  EXPECT_EQ(scaled, 0) << "only 0.14 s of game time";
  EXPECT_FALSE(h.isInvoking("Real"));
  fp::Time::setTimeScale(1.0f);
  game.run(1.0f);
  EXPECT_EQ(scaled, 1);
  EXPECT_EQ(cancelled, 0);
}

TEST(DelayedCall, DieWithTheirComponent) {
  TestGame game;
  auto& h = game.create("H").addComponent<Host>();
  int n = 0;
  h.invoke("Later", 0.5f, [&] { ++n; });
  h.invokeRealtime("LaterReal", 0.5f, [&] { ++n; });
  game.engine().destroy(h);
  game.run(1.0f);
  EXPECT_EQ(n, 0);
  // An empty scheduler shows that the calls were taken out, not merely skipped when they came due.
  EXPECT_EQ(game.engine().scheduler().size(), 0u);
  EXPECT_EQ(game.engine().realtimeScheduler().size(), 0u);
}

}  // namespace
