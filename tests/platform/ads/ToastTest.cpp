#include <gtest/gtest.h>

#include "TestGame.h"
#include "platform/ads/Toast.h"
#include "platform/scene/Camera.h"
#include "platform/time/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

namespace fp::test {
namespace {

class ToastTest : public ::testing::Test {
 protected:
  ToastTest() { Screen::setSize(Screen::kDesignWidth, Screen::kDesignHeight); }
  TestGame game;
};

// Near the bottom it once covered the levels' hints; under the top bar it covers neither.
TEST_F(ToastTest, ShownNearTheBottomThenFadesOut) {
  Toast::show("Level Skipped...");
  Toast& toast = Toast::get();
  game.frames(1);
  ASSERT_TRUE(toast.visible());
  EXPECT_EQ(toast.text(), "Level Skipped...");
  // Drawn: the label is in the UI pass, in the lowest fifth of the screen (the pages' titles
  // stand in the upper half), inside it.
  bool drawn = false;
  for (const UiQuad& q : UiSystem::of(game.engine()).buildPass().quads)
    if (auto* t = dynamic_cast<const Text*>(q.source); t && t->text == "Level Skipped...") {
      drawn = true;
      EXPECT_GT(q.rect.y, 1920.0f * 0.8f);
      EXPECT_LT(q.rect.y + q.rect.h, 1920.0f);
    }
  EXPECT_TRUE(drawn);

  game.run(Toast::kShowSeconds - 0.1f);
  EXPECT_FLOAT_EQ(toast.alpha(), 1.0f);
  game.run(0.1f + Toast::kFadeSeconds / 2);
  EXPECT_TRUE(toast.visible());
  EXPECT_NEAR(toast.alpha(), 0.5f, 0.05f);
  game.run(Toast::kFadeSeconds / 2 + 0.05f);
  EXPECT_FALSE(toast.visible());
  EXPECT_EQ(toast.alpha(), 0.0f);
}

TEST_F(ToastTest, ANewToastReplacesTheOneShownAndStartsItsTimeAgain) {
  Toast::show("first");
  game.run(Toast::kShowSeconds);
  Toast::show("second");
  game.run(Toast::kShowSeconds - 0.1f);
  Toast& toast = Toast::get();
  EXPECT_EQ(toast.text(), "second");
  EXPECT_FLOAT_EQ(toast.alpha(), 1.0f);
  EXPECT_EQ(toast.history(), (std::deque<std::string>{"first", "second"}));
}

TEST_F(ToastTest, FadesOnRealTimeAndKeepsOnlyTheLastMessages) {
  Time::setTimeScale(0.0f);
  for (size_t i = 0; i < Toast::kHistorySize + 3; ++i) Toast::show("toast " + std::to_string(i));
  game.run(Toast::kShowSeconds + Toast::kFadeSeconds + 0.1f);
  Time::setTimeScale(1.0f);
  Toast& toast = Toast::get();
  EXPECT_FALSE(toast.visible());
  ASSERT_EQ(toast.history().size(), Toast::kHistorySize);
  EXPECT_EQ(toast.history().front(), "toast 3");
  EXPECT_EQ(toast.history().back(), "toast " + std::to_string(Toast::kHistorySize + 2));
}

// Toasts let taps through to the game, unlike adverts.
TEST_F(ToastTest, DoesNotCatchTouches) {
  Toast::show("hello");
  game.frames(1);
  EXPECT_FALSE(UiSystem::of(game.engine()).canvasAt({540, 1920 - 300}));
}

}  // namespace
}  // namespace fp::test
