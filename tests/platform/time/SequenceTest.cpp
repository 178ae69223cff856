/*
 * Checks coroutines that a component runs as sequences: they wait for game seconds, for the next
 * frame or for an operation to finish. A test starts one with startSequence, advances the
 * TestGame, and looks at what the body recorded in its component. Hiding the object ends its
 * sequences for good, whether this comes from outside or from the body itself.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "TestGame.h"

using fp::Component;
using fp::Sequence;
using fp::test::TestGame;

namespace {

// Records the frame of three steps, so a test can check the waits exactly. There is no wait after
// the last star.
struct Stars : Component {
  std::vector<std::uint64_t> shownAt;  // frame of each star
  Sequence CheckStars() {
    co_await fp::seconds(1.5f);
    for (int i = 0; i < 3; ++i) {
      shownAt.push_back(fp::Time::frameCount());
      if (i < 2) co_await fp::seconds(0.3f);
    }
  }
};

TEST(Sequence, WaitsGameSecondsBetweenSteps) {
  TestGame game;
  auto& s = game.create("S").addComponent<Stars>();
  game.frames(1);  // frame 1
  s.startSequence(s.CheckStars());
  game.run(3.0f);
  // Started in frame 1: 1.5 s is 90 frames later, then 18 frames between stars.
  EXPECT_EQ(s.shownAt, (std::vector<std::uint64_t>{91, 109, 127}));
}

TEST(Sequence, RunsToItsFirstWaitAtOnce) {
  TestGame game;
  struct Now : Component {
    int steps = 0;
    Sequence Go() {
      ++steps;
      co_await fp::nextFrame();
      ++steps;
    }
  };
  auto& n = game.create("N").addComponent<Now>();
  n.startSequence(n.Go());
  // The body has already run up to its first co_await inside startSequence, before any frame.
  EXPECT_EQ(n.steps, 1);
  game.frames(1);
  EXPECT_EQ(n.steps, 2);
}

TEST(Sequence, StopsWhenItsObjectIsHiddenAndDoesNotResume) {
  TestGame game;
  auto& s = game.create("S").addComponent<Stars>();
  s.startSequence(s.CheckStars());
  game.run(1.0f);
  // Hidden and shown again with no frame between: the hiding alone must end the sequence, half a
  // second before its first star.
  s.gameObject().setActive(false);
  s.gameObject().setActive(true);
  game.run(3.0f);
  EXPECT_TRUE(s.shownAt.empty());
  EXPECT_EQ(game.engine().sequences().size(), 0u);
}

TEST(Sequence, HidingItsOwnObjectFromInsideIsSafe) {
  TestGame game;
  struct SelfHide : Component {
    int after = 0;
    Sequence Go() {
      co_await fp::nextFrame();
      // The body is still running when its object is hidden, so its coroutine must not be torn
      // down beneath it. The wait that follows never ends.
      gameObject().setActive(false);
      co_await fp::nextFrame();
      ++after;
    }
  };
  auto& s = game.create("S").addComponent<SelfHide>();
  s.startSequence(s.Go());
  game.frames(5);
  EXPECT_EQ(s.after, 0);
}

TEST(Sequence, AwaitsAPendingOperation) {
  struct Op {
    bool done = false;
    bool isDone() const { return done; }
  };
  TestGame game;
  struct Waiter : Component {
    bool finished = false;
    // Taken by value, so the suspended coroutine holds its own share of the operation.
    Sequence Go(std::shared_ptr<Op> op) {
      co_await op;
      finished = true;
    }
  };
  auto op = std::make_shared<Op>();
  auto& w = game.create("W").addComponent<Waiter>();
  w.startSequence(w.Go(op));
  game.frames(10);
  EXPECT_FALSE(w.finished);
  op->done = true;
  game.frames(1);
  EXPECT_TRUE(w.finished);
}

}  // namespace
