#include <algorithm>
#include <cstring>
#include <vector>

#include <gtest/gtest.h>

#include "PhysicsTestKit.h"
#include "platform/physics/Physics2D.h"

namespace fp::test {
namespace {

// Every ball's world position after a pile of 300 collapses through a pulled pin; the workers
// share the steps from `parallelFrom` awake bodies up (0: every step). `stepWorkers` gets the
// threads each step ran on.
std::vector<glm::vec3> pileAfterCollapse(int workers, int parallelFrom = 0, std::vector<int>* stepWorkers = nullptr,
                                         int restFrames = 0) {
  TestGame game;
  game.engine().physicsWorkers = workers;
  installPhysics(game.engine());
  Physics2D::setParallelFromAwake(parallelFrom);
  EXPECT_EQ(Physics2D::workerCount(), workers);
  auto wall = [&](const char* name, glm::vec2 at, glm::vec2 size) -> GameObject& {
    GameObject& o = game.create(name);
    o.transform().setPosition({at, 0});
    o.addComponent<BoxCollider2D>().size = size;
    return o;
  };
  wall("floor", {0, 0}, {6, 0.2f});
  wall("left", {-3, 4}, {0.2f, 8});
  wall("right", {3, 4}, {0.2f, 8});
  GameObject& pin = wall("pin", {0, 3}, {6, 0.1f});
  std::vector<GameObject*> balls;
  for (int i = 0; i < 300; ++i) {
    GameObject& b = game.create("ball");
    b.transform().setPosition({-2.6f + 0.17f * (i % 30) + 0.08f * ((i / 30) % 2), 3.3f + 0.16f * (i / 30), 0});
    b.addComponent<Rigidbody2D>().continuous = false;
    auto& c = b.addComponent<CircleCollider2D>();
    c.radius = 0.08f;
    c.friction = 0.1f;
    balls.push_back(&b);
  }
  auto run = [&](int frames) {
    for (int f = 0; f < frames; ++f) {
      game.frames(1);
      if (stepWorkers) stepWorkers->push_back(Physics2D::stepWorkerCount());
    }
  };
  run(30);
  pin.setActive(false);
  run(90 + restFrames);
  std::vector<glm::vec3> at;
  for (GameObject* b : balls) at.push_back(b->transform().position());
  return at;
}

// The solver's results must not depend on how many threads ran it, nor on four workers
// stepping inline while few bodies are awake.
TEST(Workers, OneAndFourWorkersGiveTheSamePileBitForBit) {
  const std::vector<glm::vec3> serial = pileAfterCollapse(1);
  std::vector<int> threadedSteps, inlineSteps;
  const std::vector<glm::vec3> threaded = pileAfterCollapse(4, 0, &threadedSteps);
  const std::vector<glm::vec3> inlined = pileAfterCollapse(4, 1000, &inlineSteps);
  // The first frame runs no step.
  EXPECT_EQ(*std::min_element(threadedSteps.begin() + 1, threadedSteps.end()), 4);
  EXPECT_EQ(*std::max_element(inlineSteps.begin(), inlineSteps.end()), 1);
  ASSERT_EQ(serial.size(), threaded.size());
  ASSERT_EQ(serial.size(), inlined.size());
  // The pile really fell: a result frozen in place would be trivially the same.
  EXPECT_LT(serial[150].y, 2.0f);
  int differing = 0;
  for (size_t i = 0; i < serial.size(); ++i) {
    if (std::memcmp(&serial[i], &threaded[i], sizeof(glm::vec3)) != 0) ++differing;
    if (std::memcmp(&serial[i], &inlined[i], sizeof(glm::vec3)) != 0) ++differing;
  }
  EXPECT_EQ(differing, 0);
}

// The workers share a step while enough bodies are awake, and leave it to one thread once the
// pile has gone to sleep: the threads follow the awake bodies, not the bodies in the world. Two
// or three workers never share one (they lose to one thread at every size), unless told to.
TEST(Workers, TheStepGoesSerialWhenTooFewBodiesAreAwakeOrTooFewWorkers) {
  std::vector<int> steps;
  pileAfterCollapse(4, 100, &steps, 600);
  ASSERT_GT(steps.size(), 2u);
  EXPECT_EQ(steps[1], 4);      // 300 falling balls (the first frame runs no step)
  EXPECT_EQ(steps.back(), 1);   // ten seconds later, asleep
  for (int workers : {2, 3}) {
    std::vector<int> few, forced;
    pileAfterCollapse(workers, 100, &few);
    pileAfterCollapse(workers, 0, &forced);
    EXPECT_EQ(*std::max_element(few.begin(), few.end()), 1) << workers << " workers";
    EXPECT_EQ(forced[1], workers) << workers << " workers, every step shared";
  }
}

}  // namespace
}  // namespace fp::test
