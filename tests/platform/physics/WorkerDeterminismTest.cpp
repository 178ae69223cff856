#include <cstring>
#include <vector>

#include <gtest/gtest.h>

#include "PhysicsTestKit.h"
#include "platform/physics/Physics2D.h"

namespace fp::test {
namespace {

// Every ball's world position after a pile of 300 collapses through a pulled pin.
std::vector<glm::vec3> pileAfterCollapse(int workers) {
  TestGame game;
  game.engine().physicsWorkers = workers;
  installPhysics(game.engine());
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
  game.frames(30);
  pin.setActive(false);
  game.frames(90);
  std::vector<glm::vec3> at;
  for (GameObject* b : balls) at.push_back(b->transform().position());
  return at;
}

// The solver's results must not depend on how many threads ran it.
TEST(Workers, OneAndFourWorkersGiveTheSamePileBitForBit) {
  const std::vector<glm::vec3> serial = pileAfterCollapse(1);
  const std::vector<glm::vec3> threaded = pileAfterCollapse(4);
  ASSERT_EQ(serial.size(), threaded.size());
  // The pile really fell: a result frozen in place would be trivially the same.
  EXPECT_LT(serial[150].y, 2.0f);
  int differing = 0;
  for (size_t i = 0; i < serial.size(); ++i)
    if (std::memcmp(&serial[i], &threaded[i], sizeof(glm::vec3)) != 0) ++differing;
  EXPECT_EQ(differing, 0);
}

}  // namespace
}  // namespace fp::test
