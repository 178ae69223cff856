#include <gtest/gtest.h>

#include "InputTestKit.h"

namespace fp::test {
namespace {

// The main camera's orthographic conversions, which pointer routing and dragged props use.
TEST(CameraConversion, DesignFrameIsAHundredPixelsPerUnitAroundTheCamera) {
  InputGame game;
  Camera& cam = *game.camera;
  cam.transform().setPosition({5.4f, 9.6f, 10});  // the bottom-left of the frame at the origin
  struct Case {
    glm::vec2 px;
    glm::vec2 world;
  };
  for (const Case& c : {Case{{540, 960}, {5.4f, 9.6f}}, Case{{0, 1920}, {0, 0}}, Case{{1080, 0}, {10.8f, 19.2f}},
                        Case{{100, 1820}, {1, 1}}}) {
    const glm::vec3 w = cam.screenToWorld(c.px);
    EXPECT_NEAR(w.x, c.world.x, 1e-4f);
    EXPECT_NEAR(w.y, c.world.y, 1e-4f);
    EXPECT_EQ(w.z, 0.0f);
    const glm::vec2 back = cam.worldToScreen({c.world, 3.0f});  // depth does not matter
    EXPECT_NEAR(back.x, c.px.x, 1e-2f);
    EXPECT_NEAR(back.y, c.px.y, 1e-2f);
  }
}

TEST(CameraConversion, SizeAndTurnOfTheCameraAreHonouredBothWays) {
  InputGame game;
  Camera& cam = *game.camera;
  cam.orthographicSize = 19.2f;  // zoomed out: 50 px per unit
  cam.transform().setEulerAngles({0, 0, 90});
  const glm::vec3 w = cam.screenToWorld({540 + 100, 960});  // 2 units right on screen
  EXPECT_NEAR(w.x, 0.0f, 1e-4f);
  EXPECT_NEAR(w.y, 2.0f, 1e-4f);  // the camera is turned: screen right is world up
  const glm::vec2 px = cam.worldToScreen(w);
  EXPECT_NEAR(px.x, 640.0f, 1e-2f);
  EXPECT_NEAR(px.y, 960.0f, 1e-2f);
}

TEST(CameraConversion, PressesFollowAMovedCamera) {
  InputGame game;
  PointerLog& box = game.pressable("box", {20, 0, 0});
  Input::injectDown({540, 960});
  game.frames(1);
  EXPECT_TRUE(box.calls.empty());
  Input::injectUp({540, 960});
  game.camera->transform().setPosition({20, 0, 10});
  Input::injectDown({540, 960});
  game.frames(1);
  EXPECT_EQ(box.calls, std::vector<std::string>{"press"});
}

}  // namespace
}  // namespace fp::test
