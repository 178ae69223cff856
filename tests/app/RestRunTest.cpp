// A level at rest: its character breathes and its spider twitches, yet it stays one state for the
// solver and the determinism checks (the motion is for the eye).
#include <gtest/gtest.h>

#include "RunFrostpin.h"

namespace fp::test {
namespace {

TEST(RestRun, AWaitingLevelDigestsTheSameWhileItsActorsMove) {
  std::string first;
  for (const char* seconds : {"6", "6.6", "7.3"}) {
    Frostpin fp;
    RunResult r = fp.run({"--headless", "--no-render", "--fast", "--state", "--seed", "1", "--level", "5", "--seconds", seconds});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const std::string world = r.state()["world"];
    if (first.empty()) first = world;
    EXPECT_EQ(world, first) << "at " << seconds << " s";
  }
}

}  // namespace
}  // namespace fp::test
