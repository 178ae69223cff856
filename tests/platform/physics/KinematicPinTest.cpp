#include <gtest/gtest.h>

#include "PhysicsTestKit.h"
#include "platform/physics/Physics2D.h"

namespace fp::test {
namespace {

// A pin as the levels have it: pulled, it slides along its y by approach steps; touching a shut
// pin (tag "pin") it turns back home.
class SlidingPin : public Component {
 public:
  float target = 0;
  float fraction = 0.2f;
  bool open = false;
  int bounces = 0;
  std::string touched;
  void onFrame() override {
    glm::vec3 p = transform().localPosition();
    p.y += open ? (target - p.y) * fraction : -p.y * 0.5f;
    transform().setLocalPosition(p);
  }
  void onContact(const Contact& c) override {
    touched = c.other->name();
    if (c.other->tag() == "pin" && open) {
      open = false;
      ++bounces;
    }
  }
};

struct PinCase {
  const char* name;
  float fraction;  // share of the way covered each frame
  float target;
  float length;  // of the pulled pin
};

class PinBounce : public ::testing::TestWithParam<PinCase> {};

TEST_P(PinBounce, PulledPinBouncesOffAShutPinThroughTheContactHook) {
  PhysicsGame game;
  // The shut pin lies across the pulled one's way, 2 units up.
  GameObject& shut = game.kinematicBox("shutPin", {0, 2}, {3, 0.1f});
  shut.setTag("pin");
  auto& shutEars = shut.addComponent<Recorder>();
  GameObject& pulled = game.kinematicBox("pulledPin", {0, 0}, {0.1f, GetParam().length});
  auto& pin = pulled.addComponent<SlidingPin>();
  pin.fraction = GetParam().fraction;
  pin.target = GetParam().target;

  game.frames(2);
  pin.open = true;
  game.run(2.0f);

  EXPECT_EQ(pin.bounces, 1);
  EXPECT_EQ(pin.touched, "shutPin");
  ASSERT_FALSE(shutEars.contacts.empty());
  EXPECT_EQ(shutEars.contacts[0].other, "pulledPin");
  // It went back home and did not reach its target.
  EXPECT_NEAR(pulled.transform().position().y, 0.0f, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Speeds, PinBounce,
                         ::testing::Values(PinCase{"slow", 0.04f, 3.0f, 1.0f},
                                           // the first frame jumps the short pin 2.5 units,
                                           // clean over the shut one: only the sweep sees it
                                           PinCase{"fast", 0.5f, 5.0f, 0.2f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(KinematicContacts, PinTouchingAStaticColliderAndAnOpenPinReportsOnce) {
  PhysicsGame game;
  GameObject& wall = game.box("wall", {0, 2}, {3, 0.2f});  // no body: static
  auto& wallEars = wall.addComponent<Recorder>();
  GameObject& pulled = game.kinematicBox("pin", {0, 0}, {0.1f, 1.0f});
  auto& ears = pulled.addComponent<Recorder>();

  // Slid into the wall and left there: one contact, not one per step.
  for (int i = 0; i < 30; ++i) {
    pulled.transform().setPosition({0, 0.05f * i, 0});
    game.frames(1);
  }
  game.run(0.5f);
  ASSERT_EQ(ears.contacts.size(), 1u);
  EXPECT_EQ(ears.contacts[0].other, "wall");
  EXPECT_EQ(wallEars.contacts.size(), 1u);

  // Out and back in: a new contact.
  pulled.transform().setPosition({0, -2, 0});
  game.frames(3);
  pulled.transform().setPosition({0, 1.5f, 0});
  game.frames(3);
  EXPECT_EQ(ears.contacts.size(), 2u);
}

TEST(KinematicContacts, KinematicBodyMovedByCodePushesDynamicBodies) {
  PhysicsGame game;
  Physics2D::setGravity({0, 0});
  GameObject& paddle = game.kinematicBox("paddle", {0, 0}, {0.2f, 2});
  GameObject& ball = game.ball("ball", {1, 0});
  auto& ballEars = ball.addComponent<Recorder>();
  game.frames(1);
  for (int i = 0; i < 30; ++i) {
    paddle.transform().translate({0.05f, 0, 0});  // 3 units/s
    game.frames(1);
  }
  ASSERT_EQ(ballEars.contacts.size(), 1u);
  EXPECT_EQ(ballEars.contacts[0].other, "paddle");
  EXPECT_GT(ball.transform().position().x, 1.4f);
  EXPECT_GT(ball.getComponent<Rigidbody2D>()->velocity().x, 2.0f);
}

}  // namespace
}  // namespace fp::test
