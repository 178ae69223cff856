/*
 * Writes small JSON scenes to temporary folders, loads them with the physics component types
 * registered, and checks what comes out. A good scene is installed in a running game, stepped and
 * probed with rays; a bad one must yield a problem that names the offending field, and the tables
 * of bad values also check that no scene is handed over. The order is the same throughout: fill
 * the registry, build the loader on it, run it to the end, and only then ask for problems or take
 * the scene.
 */
#include <fstream>

#include <gtest/gtest.h>

#include "PhysicsTestKit.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/data/SceneLoader.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Physics3D.h"
#include "platform/physics/PhysicsComponents.h"

namespace fp::test {
namespace {

// Scene files set the fields before the bodies enter the world: the body is built from them.
TEST(SceneFile, BodiesAndCollidersAreBuiltFromTheirFileSettings) {
  PhysicsGame game;
  TempDir assets;
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file before the loader opens it.
  std::ofstream(assets.path() / "Drop.scene.json") << R"({
    "objects": [
      {"name": "track", "transform": {"position": [0, 0]},
       "components": [{"type": "BoxCollider2D", "size": [10, 1], "friction": 0.2}]},
      {"name": "stone", "transform": {"position": [0, 3]},
       "components": [{"type": "Rigidbody2D", "bodyType": "Dynamic", "gravityScale": 0.5, "continuous": false},
                      {"type": "CircleCollider2D", "radius": 0.5}]},
      {"name": "gate", "transform": {"position": [5, 5]},
       "components": [{"type": "Rigidbody2D", "bodyType": "Kinematic"},
                      {"type": "PolygonCollider2D", "points": [[0, 0], [1, 0], [0, 1]]}]},
      {"name": "sensor", "transform": {"position": [0, 10, 0]},
       "components": [{"type": "SphereCollider3D", "radius": 2}]}
    ]
  })";
  ComponentRegistry registry;
  // The loader is given this registry to work with, so the physics types have to be in it before
  // loading starts.
  registerPhysicsComponents(registry);
  SceneLoader loader(registry, assets.path(), "Drop.scene.json", {});
  loader.runToEnd();
  // Has to stop the test here: a load with problems gives a null scene, as the tests below check,
  // and the next line would install it.
  ASSERT_FALSE(loader.failed());
  game.engine().installScene(loader.takeScene());

  GameObject* stone = game.engine().find("stone");
  ASSERT_NE(stone, nullptr);
  game.run(0.5f);
  // Half gravity: after 0.5 s about 0.6 units down (g t^2 / 4), not yet on the track.
  EXPECT_NEAR(stone->transform().position().y, 3.0f - 0.61f, 0.08f);
  // The track's top is at 0.5 and the stone's radius is 0.5, so it rests with its centre at 1.0.
  // At half gravity the 2 units down take about 0.9 s, well within the 2.5 s run so far.
  game.run(2.0f);
  EXPECT_NEAR(stone->transform().position().y, 1.0f, 0.02f);
  // The track ends at x = 5, so a ray going up at x = 5.2 misses it and meets the lower edge of
  // the gate's triangle at y = 5, within its reach of 10.
  EXPECT_EQ(Physics2D::raycast({5.2f, 0}, {0, 1}, 10).object, game.engine().find("gate"));
  // The ray starts inside the 2D track's box yet must report the sphere, whose lowest point is 10
  // - 2 = 8 units up: the 3D query does not see 2D colliders.
  EXPECT_EQ(Physics3D::raycast({0, 0, 0}, {0, 1, 0}, 10).object, game.engine().find("sensor"));
}

TEST(SceneFile, AnUnknownBodyTypeIsReportedByTheLoader) {
  TestGame game;
  TempDir assets;
  std::ofstream(assets.path() / "Bad.scene.json") << R"({
    "objects": [{"name": "stone", "components": [{"type": "Rigidbody2D", "bodyType": "Floating"}]}]
  })";
  ComponentRegistry registry;
  registerPhysicsComponents(registry);
  SceneLoader loader(registry, assets.path(), "Bad.scene.json", {});
  loader.runToEnd();
  ASSERT_TRUE(loader.failed());
  EXPECT_EQ(loader.problems()[0].field, "bodyType");
  // The file never mentions Kinematic, so finding it shows that the message offers a valid body
  // type and does not merely repeat the wrong one.
  EXPECT_NE(loader.problems()[0].text().find("Kinematic"), std::string::npos);
}

// These once reached the physics engine as infinities or inside-out shapes and aborted the game.
TEST(SceneFile, CollidersRefuseHugeAndNegativeSizesWithTheFieldNamed) {
  // Each component is pasted into an otherwise valid scene. A number that is too large is reported
  // with its index when it sits in an array, as in size[0], while a negative size is reported
  // against the whole field.
  const struct {
    const char* component;
    const char* field;
  } cases[] = {
      {R"({"type": "BoxCollider2D", "size": [1e38, 3e38]})", "size[0]"},
      {R"({"type": "BoxCollider2D", "size": [1, -2]})", "size"},
      {R"({"type": "CircleCollider2D", "radius": 1e38})", "radius"},
      {R"({"type": "CircleCollider2D", "radius": -0.5})", "radius"},
      {R"({"type": "CircleCollider2D", "offset": [1e38, 0]})", "offset[0]"},
      {R"({"type": "SphereCollider3D", "radius": -1})", "radius"},
      {R"({"type": "BoxCollider3D", "size": [1, 1, -1]})", "size"},
  };
  ComponentRegistry registry;
  registerPhysicsComponents(registry);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.component);
    // A new folder for each case lets all of them use the same file name without seeing one
    // another's file.
    TempDir assets;
    std::ofstream(assets.path() / "Bad.scene.json")
        << R"({"objects": [{"name": "stone", "components": [)" << c.component << "]}]}";
    SceneLoader loader(registry, assets.path(), "Bad.scene.json", {});
    loader.runToEnd();
    // Guards the index on the next line, and also fails if one bad value is reported twice.
    ASSERT_EQ(loader.problems().size(), 1u);
    EXPECT_EQ(loader.problems()[0].field, c.field);
    // One refused component is enough to withhold the whole scene.
    EXPECT_EQ(loader.takeScene(), nullptr);
  }
}

// Each of these passed the checker and then died in the physics engine's asserts when the level
// loaded (or ran on with shapes out of range). The checker and the loader share one rule per field,
// as strict as the physics, and a collider whose placement sums past the world's edge is refused
// with its object named.
TEST(SceneFile, WhatThePhysicsCannotTakeIsRefusedByTheLoader) {
  // An empty field marks a problem that no single value causes: 9000 + 9000 puts a box at x =
  // 18000, and a scale of 900 under another 900 makes a radius of 1 into 810000. Those cases are
  // told apart by object path instead.
  const struct {
    const char* objects;
    const char* field;
  } cases[] = {
      {R"({"name": "saw", "transform": {"position": [-1000000, 3]}, "components": [{"type": "BoxCollider2D"}]})",
       "transform.position[0]"},
      {R"({"name": "saw", "transform": {"position": [0, 700000]}})", "transform.position[1]"},
      {R"({"name": "saw", "transform": {"scale": 700000}, "components": [{"type": "CircleCollider2D"}]})",
       "transform.scale"},
      {R"({"name": "saw", "transform": {"scale": [1, 2e5]}})", "transform.scale[1]"},
      {R"({"name": "saw", "components": [{"type": "BoxCollider2D", "friction": -1}]})", "friction"},
      {R"({"name": "saw", "components": [{"type": "BoxCollider2D", "restitution": 1000000}]})", "restitution"},
      {R"({"name": "saw", "components": [{"type": "CircleCollider2D", "restitution": 1.5}]})", "restitution"},
      {R"({"name": "saw", "components": [{"type": "CircleCollider2D", "density": -2}]})", "density"},
      {R"({"name": "saw", "components": [{"type": "BoxCollider2D", "size": [900000, 1]}]})", "size"},
      {R"({"name": "saw", "components": [{"type": "PolygonCollider2D", "points": [[0, 0], [1, 0], [0, 800000]]}]})",
       "points"},
      {R"({"name": "saw", "components": [{"type": "Rigidbody2D", "linearDamping": -1}]})", "linearDamping"},
      {R"({"name": "saw", "components": [{"type": "Rigidbody2D", "angularDamping": -0.5}]})", "angularDamping"},
      // Each value within its own rule, the sum past the edge.
      {R"({"name": "far", "transform": {"position": [9000, 0]}, "children": [
          {"name": "saw", "transform": {"position": [9000, 0]}, "components": [{"type": "BoxCollider2D"}]}]})",
       ""},
      {R"({"name": "big", "transform": {"scale": 900}, "children": [
          {"name": "saw", "transform": {"scale": 900}, "components": [{"type": "CircleCollider2D", "radius": 1}]}]})",
       ""},
  };
  ComponentRegistry registry;
  registerPhysicsComponents(registry);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.objects);
    TempDir assets;
    std::ofstream(assets.path() / "Bad.scene.json") << R"({"objects": [)" << c.objects << "]}";
    SceneLoader::Options checking;
    // Loading goes on past the first problem, so the count of one below means that the bad value
    // sets off no further complaints, for instance from the collider placed with it.
    checking.stopAtFirstProblem = false;
    SceneLoader loader(registry, assets.path(), "Bad.scene.json", checking);
    loader.runToEnd();
    ASSERT_EQ(loader.problems().size(), 1u);
    EXPECT_EQ(loader.problems()[0].field, c.field);
    EXPECT_NE(loader.problems()[0].text().find("'"), std::string::npos);
    // Only the summed cases get here. The path must lead through the parent to the saw, since the
    // parent's placement is half of the cause; the name far occurs in just one of the two, so it
    // picks the expected path.
    if (!*c.field) {
      EXPECT_EQ(loader.problems()[0].objectPath, std::string(c.objects).find("far") != std::string::npos ? "far/saw" : "big/saw");
    }
    EXPECT_EQ(loader.takeScene(), nullptr);
  }
}

}  // namespace
}  // namespace fp::test
