/*
 * Runs small scene components one at a time in a fresh TestGame: the component is added to an
 * object, frames or seconds are stepped, and the result is read from what it drives, such as a
 * camera's size, a text, a light or an object's active state. Fields are set before the first step
 * that should use them. Screen size and time scale are static, not owned by the game, so a test
 * that changes them also puts them back.
 */
#include <gtest/gtest.h>

#include "TestGame.h"
#include "platform/render/Light2D.h"
#include "platform/render/LiquifyEffect.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Camera.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Text.h"
#include "props/CameraScript.h"
#include "props/DisableObject.h"
#include "props/DisableObjectWithTime.h"
#include "props/FramesPerSecond.h"
#include "props/SimpleLightFlicker.h"
#include "props/TestScript.h"

namespace fp::test {
namespace {

// A renderer of a fixed size, standing in for the rink's sprite.
class Box : public Renderer {
 public:
  glm::vec3 size{1.0f};
  Bounds bounds() const override { return {transform().position(), size}; }
};

// One screen shape, the rink's width and height in world units, and the orthographic size
// expected. That size is half the visible height.
struct FitCase {
  const char* name;
  int screenW, screenH;
  float rinkW, rinkH;
  float size;
};

class CameraFit : public ::testing::TestWithParam<FitCase> {
 protected:
  // The screen size outlives the TestGame, so without this the next test would run at the last
  // case's shape.
  void TearDown() override { Screen::setSize(Screen::kDesignWidth, Screen::kDesignHeight); }
};

TEST_P(CameraFit, ShowsTheWholeRinkOnAnyScreenShape) {
  const FitCase& c = GetParam();
  TestGame game;
  // The size has to be in place before the frame that fits the camera, because the fit depends on
  // the screen's aspect.
  Screen::setSize(c.screenW, c.screenH);
  GameObject& camObj = game.create("Camera");
  auto& cam = camObj.addComponent<Camera>();
  auto& rink = game.create("Rink").addComponent<Box>();
  rink.size = {c.rinkW, c.rinkH, 0};
  camObj.addComponent<CameraScript>().rink = &rink;
  game.frames(1);
  EXPECT_NEAR(cam.orthographicSize, c.size, 1e-4f);
  // The rink fits the view.
  EXPECT_LE(c.rinkW, cam.viewSize().x + 1e-3f);
  EXPECT_LE(c.rinkH, cam.viewSize().y + 1e-3f);
}

// The limiting side decides the size. At 1080x1920 the aspect is 0.5625, so half of 16 gives 8 and
// shows a width of exactly 9. At 1200x1600 the height still limits and the view is 12 wide. At
// 720x1920 the aspect is 0.375, so a width of 9 needs a height of 24, which is a size of 12.
INSTANTIATE_TEST_SUITE_P(Screens, CameraFit,
                         ::testing::Values(FitCase{"ExactAspect", 1080, 1920, 9.0f, 16.0f, 8.0f},
                                           FitCase{"WiderScreen", 1200, 1600, 9.0f, 16.0f, 8.0f},
                                           FitCase{"NarrowerScreen", 720, 1920, 9.0f, 16.0f, 12.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CameraScript, WithoutARinkLeavesTheCameraAndSaysSo) {
  TestGame game;
  GameObject& camObj = game.create("Camera");
  auto& cam = camObj.addComponent<Camera>();
  camObj.addComponent<CameraScript>();
  game.frames(1);
  // Nothing in the test sets a size, so 9.6 is what the camera had before the script ran.
  EXPECT_FLOAT_EQ(cam.orthographicSize, 9.6f);
  EXPECT_TRUE(game.log.contains("CameraScript"));
}

TEST(DisableObjectWithTime, ZeroHidesAtTheNextRunOfDelayedCallsAndEachActivationRestarts) {
  TestGame game;
  GameObject& o = game.create("Flash");
  // The object is switched off before the component is added, so the activation that starts the
  // countdown comes after time is set.
  o.setActive(false);
  o.addComponent<DisableObjectWithTime>().time = 0.0f;
  game.frames(1);
  o.setActive(true);
  // Even a time of 0 does not hide the object inside setActive; it stays on until the next frame
  // is stepped.
  EXPECT_TRUE(o.activeSelf());
  game.frames(1);
  EXPECT_FALSE(o.activeSelf());
  o.setActive(true);
  game.frames(1);
  EXPECT_FALSE(o.activeSelf());
}

TEST(DisableObjectWithTime, HidesAfterItsTime) {
  TestGame game;
  GameObject& o = game.create("Flash");
  o.setActive(false);
  o.addComponent<DisableObjectWithTime>().time = 0.5f;
  o.setActive(true);
  game.run(0.45f);
  EXPECT_TRUE(o.activeSelf());
  // The two runs add up to 0.55 s: the first stops short of the 0.5 s limit and the second crosses
  // it.
  game.run(0.1f);
  EXPECT_FALSE(o.activeSelf());
}

TEST(DisableObject, DesableThisHides) {
  TestGame game;
  GameObject& o = game.create("Thing");
  o.addComponent<DisableObject>().DesableThis();
  // No frame is stepped, so the call has to hide the object at once.
  EXPECT_FALSE(o.activeSelf());
}

TEST(FramesPerSecond, ShowsTheMeanRateEveryInterval) {
  TestGame game;
  GameObject& o = game.create("Fps");
  auto& text = o.addComponent<Text>();
  auto& fps = o.addComponent<FramesPerSecond>();
  fps.updateInterval = 0.5f;
  game.run(0.4f);
  EXPECT_EQ(text.text, "");
  // The total of 0.55 s crosses the 0.5 s interval once. About 0.05 s is left over, some three
  // frames at 60 a second, which is why the restarted count must be below 5.
  game.run(0.15f);
  EXPECT_EQ(text.text, "FPS 60.00");
  EXPECT_LT(fps.frames, 5);  // counting again from 0
}

TEST(FramesPerSecond, APausedGameDoesNotBreakTheReadOut) {
  TestGame game;
  GameObject& o = game.create("Fps");
  auto& text = o.addComponent<Text>();
  o.addComponent<FramesPerSecond>();
  // At scale 0 game time stands still, so a rate divided by elapsed game time could come out as
  // inf. The later run at scale 1 gives the component time to write its text.
  Time::setTimeScale(0.0f);
  game.run(0.3f);
  Time::setTimeScale(1.0f);
  game.run(0.6f);
  EXPECT_EQ(text.text.rfind("FPS ", 0), 0u);
  EXPECT_EQ(text.text.find("inf"), std::string::npos);
}

TEST(SimpleLightFlicker, FadesInOverTwoSecondsThenFollowsTheLoopedCurve) {
  TestGame game;
  GameObject& o = game.create("Lamp");
  auto& light = o.addComponent<Light2D>();
  auto& flicker = o.addComponent<SimpleLightFlicker>();
  // Both keys hold 2, so the curve is flat and only the fade changes the light: 2 x 1.5 = 3 at
  // full strength, 1.5 after one of the two seconds, and 3 again after 2.5 s.
  flicker.intensityCurve = AnimationCurve({{0.0f, 2.0f}, {1.0f, 2.0f}});
  flicker.curveMultiplier = 1.5f;
  game.run(1.0f);
  EXPECT_NEAR(light.intensity, 3.0f * 0.5f, 0.05f);  // half faded in
  game.run(1.5f);
  EXPECT_NEAR(light.intensity, 3.0f, 1e-4f);
  EXPECT_TRUE(flicker.intensityCurve.loop);
}

TEST(TestScript, SwapsToTheTwistingCircleOnceTheMaskHasShrunkAndGrowsTheTwist) {
  TestGame game;
  GameObject& bg = game.create("Bg");
  GameObject& mask = game.create("BgMask");
  mask.transform().setLocalScale({5, 5, 1});
  GameObject& circle = game.create("Circle");
  circle.addComponent<SpriteRenderer>();
  auto& twist = circle.addComponent<LiquifyEffect>();
  circle.setActive(false);
  auto& ts = game.create("Transition").addComponent<TestScript>();
  ts.bg = &bg;
  ts.bgMask = &mask;
  ts.circleTwist = &circle;
  game.run(0.5f);  // 5 -> 0.1 over 2 s: still above 3.3
  EXPECT_TRUE(mask.activeSelf());
  EXPECT_FALSE(circle.activeSelf());
  // On a straight-line shrink the mask is at about 3.8 after 0.5 s and about 2.8 after 0.9 s, so
  // the 3.3 threshold falls between the two checks.
  game.run(0.4f);
  EXPECT_TRUE(circle.activeSelf());
  EXPECT_FALSE(mask.activeSelf());
  EXPECT_FALSE(bg.activeSelf());
  EXPECT_GT(twist.strength, 0.0f);
  game.run(3.0f);
  // The accepted range is 1.589 to 1.651, which leaves room for the last growth step to overshoot
  // 1.6.
  EXPECT_NEAR(twist.strength, 1.62f, 0.031f);  // stops once past 1.6
  EXPECT_NEAR(circle.transform().localScale().x, 0.1f, 1e-4f);
}

}  // namespace
}  // namespace fp::test
