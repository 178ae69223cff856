/*
 * Checks how a transform converts between local and world space, between Euler degrees and
 * rotations, and how it holds its world pose on reparenting. The hierarchy tests set local values
 * on objects in a TestGame and read world values back, while the Euler test calls static
 * conversions and needs no game. Results are compared within a tolerance, since rotations leave
 * rounding errors.
 */
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "TestGame.h"

using fp::GameObject;
using fp::test::TestGame;

namespace {

void expectNear(const glm::vec3& a, const glm::vec3& b, float eps = 1e-4f) {
  EXPECT_TRUE(glm::all(glm::epsilonEqual(a, b, eps))) << "(" << a.x << "," << a.y << "," << a.z << ") vs ("
                                                       << b.x << "," << b.y << "," << b.z << ")";
}

TEST(Transform, WorldAndLocalThroughARotatedScaledParent) {
  TestGame game;
  GameObject& parent = game.create("P");
  parent.transform().setLocalPosition({10, 0, 0});
  parent.transform().setLocalEulerAngles({0, 0, 90});
  parent.transform().setLocalScale({2, 2, 1});
  GameObject& child = parent.createChild("C");
  child.transform().setLocalPosition({1, 0, 0});

  // Scale applies first, then rotation, then translation: (1,0,0) doubles to (2,0,0), turns to
  // (0,2,0) and shifts to (10,2,0).
  expectNear(child.transform().position(), {10, 2, 0});
  child.transform().setPosition({10, -4, 0});
  // The inverse path: (10,-4,0) less the parent's position is (0,-4,0), turned back (-4,0,0),
  // halved (-2,0,0).
  expectNear(child.transform().localPosition(), {-2, 0, 0});
  expectNear(parent.transform().inverseTransformPoint({12, 0, 0}), {0, -1, 0});
  expectNear(child.transform().eulerAngles(), {0, 0, 90});
  expectNear(child.transform().lossyScale(), {2, 2, 1});
}

TEST(Transform, EulerDegreesRoundTripAndWrap) {
  struct Case {
    glm::vec3 in, out;
  };
  const Case cases[] = {
      {{0, 0, 45}, {0, 0, 45}},
      {{0, 0, -90}, {0, 0, 270}},
      {{0, 0, 360}, {0, 0, 0}},
      {{30, 20, 10}, {30, 20, 10}},
      {{0, 90, 0}, {0, 90, 0}},
  };
  for (const Case& c : cases) {
    const glm::vec3 back = fp::Transform::toEuler(fp::Transform::fromEuler(c.in));
    expectNear(back, c.out, 1e-2f);
  }
}

TEST(Transform, ReparentingKeepsTheWorldPose) {
  TestGame game;
  GameObject& a = game.create("A");
  a.transform().setLocalPosition({5, 5, 0});
  a.transform().setLocalEulerAngles({0, 0, 30});
  GameObject& o = game.create("O");
  o.transform().setLocalPosition({1, 2, 0});

  o.setParent(&a);
  // The local pose has to be recomputed against A here, or O would jump by A's offset and turn.
  expectNear(o.transform().position(), {1, 2, 0});
  EXPECT_EQ(o.parent(), &a);
  o.setParent(nullptr);
  expectNear(o.transform().position(), {1, 2, 0});
  expectNear(o.transform().eulerAngles(), {0, 0, 0}, 1e-2f);
}

}  // namespace
