/*
 * Runs the idle animation on a bare object and checks two promises: each kind visibly changes
 * position, scale or rotation within a second and rest() restores the starting pose, and drift
 * wraps round vertically. Parameters are set before the first frame, and the pose is then read
 * from the transform.
 */
#include <gtest/gtest.h>

#include "TestGame.h"
#include "props/IdleMotion.h"

using namespace fp;
using fp::test::TestGame;

namespace {

TEST(IdleMotion, EachKindMovesAboutItsStartAndRestPutsItBack) {
  struct Case {
    IdleMotion::Kind kind;
    const char* name;
  };
  for (const Case& c : {Case{IdleMotion::Kind::spin, "spin"}, Case{IdleMotion::Kind::bob, "bob"},
                        Case{IdleMotion::Kind::breathe, "breathe"}, Case{IdleMotion::Kind::sway, "sway"},
                        Case{IdleMotion::Kind::drift, "drift"}, Case{IdleMotion::Kind::twitch, "twitch"}}) {
    TestGame game;
    GameObject& o = game.create("Thing");
    o.transform().setLocalPosition({100, 200, 0});
    o.transform().setLocalScale({2, 2, 1});
    auto& m = o.addComponent<IdleMotion>();
    m.kind = c.kind;
    m.amount = c.kind == IdleMotion::Kind::breathe ? 0.05f : 10.0f;
    m.period = 1.0f;
    game.frames(1);
    bool moved = false;
    // The pose is sampled after each frame because a periodic motion is back at its start after a
    // full period. Stopping at the first change also means rest() is called while the object is
    // displaced.
    for (int f = 0; f < 60 && !moved; ++f) {
      game.frames(1);
      const Transform& t = o.transform();
      moved = t.localPosition() != glm::vec3{100, 200, 0} || t.localScale() != glm::vec3{2, 2, 1} ||
              std::abs(t.localEulerAngles().z) > 0.01f;
    }
    EXPECT_TRUE(moved) << c.name << " never moved in a second";
    m.rest();
    EXPECT_EQ(o.transform().localPosition(), (glm::vec3{100, 200, 0})) << c.name;
    EXPECT_EQ(o.transform().localScale(), (glm::vec3{2, 2, 1})) << c.name;
    EXPECT_NEAR(o.transform().localEulerAngles().z, 0.0f, 0.01f) << c.name;
  }
}

TEST(IdleMotion, DriftWrapsFromTheBottomToTheTop) {
  TestGame game;
  GameObject& flake = game.create("Flake");
  flake.transform().setLocalPosition({0, -990, 0});
  auto& m = flake.addComponent<IdleMotion>();
  m.kind = IdleMotion::Kind::drift;
  m.speed = 60.0f;
  m.amount = 0.0f;
  // At 60 units a second, half a second is 30 units: without the wrap the flake would be near
  // -1020, not above 900.
  game.run(0.5f);
  EXPECT_GT(flake.transform().localPosition().y, 900.0f);
}

}  // namespace
