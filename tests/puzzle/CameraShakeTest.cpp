/*
 * Drives CameraShake by writing its two public fields and stepping frames, then compares the
 * camera's local position with its rest position. A positive shakeDuration starts a shake and
 * counts down frame by frame; at zero the camera is held at rest. The rest position is taken when
 * the component becomes active, so the camera must be placed before that.
 */
#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "TestGame.h"
#include "props/CameraShake.h"

using namespace fp;
using fp::test::TestGame;

namespace {

struct ShakeGame : TestGame {
  ShakeGame() {
    cam = &create("Main Camera");
    // Placed before the component is added, so that this position is taken as rest. The member
    // initialisers below run before the constructor body, so rest already has its value here.
    cam->transform().setLocalPosition(rest);
    shake = &cam->addComponent<CameraShake>();
    frames(1);
  }
  glm::vec3 pos() const { return cam->transform().localPosition(); }
  const glm::vec3 rest{1, 2, -10};
  GameObject* cam = nullptr;
  CameraShake* shake = nullptr;
};

TEST(CameraShake, RestingOrNegativeHoldsTheCameraExactlyAtRest) {
  for (float duration : {0.0f, -0.5f}) {
    ShakeGame game;
    game.shake->shakeDuration = duration;
    game.cam->transform().setLocalPosition({5, 5, 5});  // someone else moves it
    game.frames(1);
    EXPECT_EQ(game.pos(), game.rest) << duration;
    // A negative duration is brought up to exactly 0, not left at -0.5.
    EXPECT_EQ(game.shake->shakeDuration, 0.0f) << duration;
  }
}

TEST(CameraShake, ShakesWithinTheAmountThenReturnsExactlyToRest) {
  ShakeGame game;
  game.shake->shakeDuration = 0.2f;
  game.shake->shakeAmount = 0.1f;
  int moved = 0, frames = 0;
  // The cap of 100 frames ends the loop even if the duration never runs out.
  while (game.shake->shakeDuration > 0 && frames < 100) {
    game.frames(1);
    ++frames;
    const float d = glm::length(game.pos() - game.rest);
    EXPECT_LE(d, 0.1f + 1e-6f);
    if (d > 0) ++moved;
  }
  EXPECT_NEAR(frames, 12, 1) << "0.2 s at 60 frames a second";
  // Not every frame has to move the camera: the one that ends the shake may already put it back at
  // rest.
  EXPECT_GE(moved, 10);
  game.frames(1);
  EXPECT_EQ(game.pos(), game.rest);
  EXPECT_EQ(game.shake->shakeDuration, 0.0f);
}

TEST(CameraShake, ANewWriteDuringAShakeRestartsItWithTheNewStrength) {
  ShakeGame game;
  game.shake->shakeDuration = 0.1f;
  game.shake->shakeAmount = 0.05f;
  game.frames(3);
  // Three frames have used about half of the first 0.1 s. The new value replaces the remainder
  // instead of adding to it, so about 12 more frames follow.
  game.shake->shakeDuration = 0.2f;
  game.shake->shakeAmount = 2.0f;
  float widest = 0;
  int frames = 0;
  while (game.shake->shakeDuration > 0 && frames < 100) {
    game.frames(1);
    ++frames;
    widest = std::max(widest, glm::length(game.pos() - game.rest));
  }
  EXPECT_NEAR(frames, 12, 1);
  // The old strength kept the camera within 0.05 of rest, so going beyond that shows that 2.0 is
  // in use.
  EXPECT_GT(widest, 0.05f) << "the new strength applies";
  EXPECT_LE(widest, 2.0f + 1e-5f);
}

TEST(CameraShake, ActivationTakesTheDisplacedPositionAsRestAndDisabledHoldsNothing) {
  ShakeGame game;
  game.cam->setActive(false);
  // Moved while inactive, so the component cannot pull the camera back, and the next activation
  // takes this spot as the new rest.
  game.cam->transform().setLocalPosition({3, 3, -10});
  game.cam->setActive(true);
  game.frames(1);
  EXPECT_EQ(game.shake->originalPos, glm::vec3(3, 3, -10));
  EXPECT_EQ(game.pos(), glm::vec3(3, 3, -10));

  game.shake->setEnabled(false);
  game.shake->shakeDuration = 1.0f;
  game.cam->transform().setLocalPosition({7, 0, -10});
  game.frames(5);
  EXPECT_EQ(game.pos(), glm::vec3(7, 0, -10));
  // While disabled the countdown stands still as well: the full second is still there after five
  // frames.
  EXPECT_FLOAT_EQ(game.shake->shakeDuration, 1.0f);
}

}  // namespace
