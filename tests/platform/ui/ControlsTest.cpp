/*
 * Checks fades of an image's alpha and the value handling of a slider. The fade tests run game
 * time forward and read the alpha; the slider tests set values in code or send pointer events to
 * the UI, then compare the value, the notifications and the anchors of fill and handle.
 */
#include "UiFixture.h"

#include "platform/time/Time.h"
#include "platform/ui/Slider.h"

namespace fp::test {
namespace {

using FadeTest = UiTest;

TEST_F(FadeTest, AlphaFadeOnUnscaledTimeRunsWhileTheGameIsPaused) {
  auto& scaled = place("Scaled", {10, 10}).addComponent<Image>();
  auto& real = place("Real", {10, 10}).addComponent<Image>();
  scaled.setAlpha(0);
  real.setAlpha(0);
  Time::setTimeScale(0);
  // The last argument chooses the clock: false follows the time scale and stands still at 0, true
  // runs on unscaled time.
  scaled.CrossFadeAlpha(1, 1, false);
  real.CrossFadeAlpha(1, 1, true);
  game.run(0.5f);
  EXPECT_NEAR(real.alpha(), 0.5f, 0.02f);
  EXPECT_FLOAT_EQ(scaled.alpha(), 0);
  game.run(0.6f);
  EXPECT_FLOAT_EQ(real.alpha(), 1);
  EXPECT_FALSE(real.isFading());
  Time::setTimeScale(1);
}

TEST_F(FadeTest, ZeroSecondFadeSetsAtOnceAndANewFadeReplacesTheOld) {
  auto& img = place("Img", {10, 10}).addComponent<Image>();
  img.CrossFadeAlpha(0.25f, 0, true);
  EXPECT_FLOAT_EQ(img.alpha(), 0.25f);
  img.CrossFadeAlpha(1, 1, true);
  game.run(0.5f);
  // The alpha is about 0.625 here, halfway from 0.25 to 1. If the first fade lived on, it would
  // finish at 1 and not at 0.
  img.CrossFadeAlpha(0, 0.5f, true);
  game.run(0.5f);
  EXPECT_NEAR(img.alpha(), 0, 1e-4f);
}

using SliderTest = UiTest;

TEST_F(SliderTest, ValueIsClampedRoundedAndReportedOnlyWhenItChanges) {
  GameObject& o = place("Slider", {800, 40});
  o.addComponent<Image>();
  auto& s = o.addComponent<Slider>();
  s.minValue = 0;
  s.maxValue = 100;
  std::vector<float> seen;
  s.onValueChanged.add([&](float v) { seen.push_back(v); });
  s.setValue(140);
  s.setValue(100);
  s.setValueWithoutNotify(20);
  s.wholeNumbers = true;
  s.setValue(42.6f);
  // 140 is clamped to 100, the second 100 is no change, 20 is set silently, and 42.6 rounds to 43.
  EXPECT_EQ(seen, (std::vector<float>{100, 43}));
  EXPECT_FLOAT_EQ(s.normalizedValue(), 0.43f);
}

TEST_F(SliderTest, PressAndDragFollowThePointerAndMoveFillAndHandle) {
  GameObject& o = place("Slider", {800, 40});  // spans x 140..940 on the screen
  o.addComponent<Image>();
  auto& s = o.addComponent<Slider>();
  GameObject& fill = game.create("Fill", &o);
  fill.addComponent<RectTransform>().stretch();
  GameObject& handle = game.create("Handle", &o);
  handle.addComponent<RectTransform>();
  s.fillRect = &fill;
  s.handleRect = &handle;

  ui->pointerDown({340, 960});
  // (340 - 140) / 800 = 0.25 of the bar.
  EXPECT_FLOAT_EQ(s.value(), 0.25f);
  ui->pointerMove({740, 900});  // off the bar vertically: still dragging
  EXPECT_FLOAT_EQ(s.value(), 0.75f);
  ui->pointerMove({5000, 960});
  // Far past the right end, the value stops at the maximum.
  EXPECT_FLOAT_EQ(s.value(), 1.0f);
  ui->pointerUp({5000, 960});
  ui->pointerMove({140, 960});  // released: no more changes
  EXPECT_FLOAT_EQ(s.value(), 1.0f);
  // Fill and handle follow through their anchors: the fill's right edge and the handle both stand
  // at the normalized value.
  EXPECT_FLOAT_EQ(fill.getComponent<RectTransform>()->anchorMax.x, 1.0f);
  EXPECT_FLOAT_EQ(handle.getComponent<RectTransform>()->anchorMin.x, 1.0f);

  s.interactable = false;
  ui->pointerDown({140, 960});
  EXPECT_FLOAT_EQ(s.value(), 1.0f);
}

}  // namespace
}  // namespace fp::test
