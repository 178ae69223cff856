/*
 * Casts rays against 3D box and sphere colliders and checks which object, distance and point come
 * back. The fixture owns a PhysicsGame and its helper places box colliders in it; the tests then
 * query through the static Physics3D::raycast with an origin, a direction, a length and sometimes
 * a layer mask. No frame runs between a change and the next ray, so a move, a layer change or a
 * switched-off collider must show in the very next query.
 */
#include <gtest/gtest.h>

#include "PhysicsTestKit.h"
#include "platform/physics/BoxCollider3D.h"
#include "platform/physics/Physics3D.h"
#include "platform/physics/SphereCollider3D.h"

namespace fp::test {
namespace {

class Ray3D : public ::testing::Test {
 protected:
  PhysicsGame game;
  GameObject& add3d(std::string name, glm::vec3 at, glm::vec3 size) {
    GameObject& o = game.create(std::move(name));
    o.transform().setPosition(at);
    o.addComponent<BoxCollider3D>().size = size;
    return o;
  }
};

TEST_F(Ray3D, SensorFindsTheObstacleWithinItsLengthBeforeTouchingIt) {
  GameObject& stones = add3d("stones", {10, 0, 0}, {1, 1, 1});
  // A cart at x drives right; its ray is 6 long: the stones (front face at 9.5) show at x > 3.5.
  for (float x : {0.0f, 3.0f, 3.4f}) EXPECT_FALSE(Physics3D::raycast({x, 0, 0}, {1, 0, 0}, 6)) << x;
  RaycastHit3D hit = Physics3D::raycast({3.6f, 0, 0}, {1, 0, 0}, 6);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.object, &stones);
  EXPECT_NEAR(hit.distance, 5.9f, 1e-4f);
  EXPECT_NEAR(hit.point.x, 9.5f, 1e-4f);
}

TEST_F(Ray3D, LayerEightAndHiddenObjectsAreNotSeen) {
  GameObject& marker = add3d("marker", {2, 0, 0}, {1, 1, 1});
  marker.setLayer(8);
  GameObject& spider = add3d("spiderCollider", {4, 0, 0}, {1, 1, 1});
  GameObject& character = add3d("CharacterCollider", {6, 0, 0}, {1, 1, 1});
  const std::uint32_t mask = Physics3D::allLayersBut(8);

  EXPECT_EQ(Physics3D::raycast({0, 0, 0}, {1, 0, 0}, 10).object, &marker);
  // The mask skips the marker at x = 2, so the box behind it at x = 4 is the nearest hit.
  EXPECT_EQ(Physics3D::raycast({0, 0, 0}, {1, 0, 0}, 10, mask).object, &spider);
  spider.setActive(false);
  EXPECT_EQ(Physics3D::raycast({0, 0, 0}, {1, 0, 0}, 10, mask).object, &character);
  // Only the collider is disabled here; its object stays active and must still vanish from the
  // ray.
  character.getComponent<BoxCollider3D>()->setEnabled(false);
  EXPECT_FALSE(Physics3D::raycast({0, 0, 0}, {1, 0, 0}, 10, mask));
  spider.setActive(true);
  EXPECT_EQ(Physics3D::raycast({0, 0, 0}, {1, 0, 0}, 10, mask).object, &spider);
}

TEST_F(Ray3D, TurnedScaledBoxesAndSpheresUseTheWorldTransform) {
  // A box turned 90 degrees about z and stretched along its own x: long along world y.
  GameObject& post = add3d("post", {5, 0, 0}, {1, 1, 1});
  post.transform().setEulerAngles({0, 0, 90});
  // Half of 4 reaches y = 2, so the ray at 1.8 hits and the one at 2.2 misses. Across x the box
  // keeps its half width of 0.5: the face is at 5 - 0.5 = 4.5.
  post.transform().setLocalScale({4, 1, 1});
  EXPECT_EQ(Physics3D::raycast({0, 1.8f, 0}, {1, 0, 0}, 10).object, &post);
  EXPECT_NEAR(Physics3D::raycast({0, 1.8f, 0}, {1, 0, 0}, 10).distance, 4.5f, 1e-4f);
  EXPECT_FALSE(Physics3D::raycast({0, 2.2f, 0}, {1, 0, 0}, 10));

  GameObject& ball = game.create("ball");
  ball.transform().setPosition({0, 10, 0});
  ball.transform().setLocalScale({2, 2, 2});
  ball.addComponent<SphereCollider3D>().radius = 0.5f;  // 1 in the world
  // The direction has length 2, yet the distance is in world units: 10 - 1 = 9, not 4.5.
  RaycastHit3D hit = Physics3D::raycast({0, 0, 0}, {0, 2, 0}, 20);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.object, &ball);
  EXPECT_NEAR(hit.distance, 9.0f, 1e-4f);
  // A ray that starts inside hits at once.
  EXPECT_NEAR(Physics3D::raycast({0, 10.5f, 0}, {1, 0, 0}, 5).distance, 0.0f, 1e-6f);
}

TEST_F(Ray3D, TwoDimensionalCollidersAreNotInTheRayWorld) {
  // The pin lies right on the ray's path, so only its being 2D keeps it from being hit.
  game.box("pin", {3, 0}, {1, 1});
  EXPECT_FALSE(Physics3D::raycast({0, 0, 0}, {1, 0, 0}, 10));
}

}  // namespace
}  // namespace fp::test
