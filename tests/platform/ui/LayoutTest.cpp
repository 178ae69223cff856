/*
 * Checks the rectangles a canvas works out for its objects. Positions go in as design pixels with
 * y up; rectangles come out as screen pixels from the top left with y down. The fixture starts
 * with the screen at the design size, so one design pixel is one screen pixel and the expected
 * numbers can be read off directly. Tests that need another size change it while the canvas
 * exists, and the fixture's destructor puts it back for the next test.
 */
#include "UiFixture.h"

namespace fp::test {
namespace {

using LayoutTest = UiTest;

void expectRect(const ScreenRect& r, float x, float y, float w, float h) {
  EXPECT_NEAR(r.x, x, 0.01f);
  EXPECT_NEAR(r.y, y, 0.01f);
  EXPECT_NEAR(r.w, w, 0.01f);
  EXPECT_NEAR(r.h, h, 0.01f);
}

TEST_F(LayoutTest, PinnedObjectSitsAtItsAnchorWithYUp) {
  // The position names the middle of the object while a rect starts at its top left, so half the
  // size comes off: x = 540 + 100 - 100 = 540 and y = 960 - 300 - 50 = 610.
  GameObject& o = place("Box", {200, 100}, {100, 300});
  // Centre of the screen (540, 960), moved right 100 and up 300.
  expectRect(canvas->rectOf(o), 540 + 100 - 100, 960 - 300 - 50, 200, 100);
}

TEST_F(LayoutTest, AnchorsAndPivotPlaceCornersAndStretch) {
  GameObject& corner = game.create("Corner", canvasObject);
  auto& rt = corner.addComponent<RectTransform>();
  rt.pin({1, 1}, {120, 80});
  // With the pivot at (1, 1) too, the object's own top right corner lies on the canvas corner: x =
  // 1080 - 120 = 960, y = 0.
  rt.pivot = {1, 1};
  expectRect(canvas->rectOf(corner), 1080 - 120, 0, 120, 80);

  GameObject& panel = game.create("Panel", canvasObject);
  // A margin of 40 on both sides leaves 1080 - 80 = 1000 by 1920 - 80 = 1840.
  panel.addComponent<RectTransform>().stretch(40);
  expectRect(canvas->rectOf(panel), 40, 40, 1000, 1840);

  // A child without a RectTransform fills its parent.
  GameObject& fill = game.create("Fill", &panel);
  expectRect(canvas->rectOf(fill), 40, 40, 1000, 1840);
}

TEST_F(LayoutTest, ScaleActsAboutThePivotAndReachesChildren) {
  GameObject& parent = place("Parent", {400, 400});
  parent.transform().setLocalScale({0.5f, 0.5f, 1});
  // The parent's scale halves both the child's offset and its size: its centre is at 540 + 100 =
  // 640, its width 50, its left edge 615.
  GameObject& child = place("Child", {100, 100}, {200, 0}, &parent);
  expectRect(canvas->rectOf(parent), 540 - 100, 960 - 100, 200, 200);
  // 200 design px to the right at half scale is 100 screen px.
  expectRect(canvas->rectOf(child), 540 + 100 - 25, 960 - 25, 50, 50);
  EXPECT_FLOAT_EQ(canvas->pixelScaleOf(child), 0.5f);
}

TEST_F(LayoutTest, OtherScreenShapesKeepTheDesignFrameAndFollowEdges) {
  struct Case {
    int w, h;
    float scale;
  };
  // The expected scale is the smaller of w / 1080 and h / 1920, so the design frame fits whole:
  // 1920x1080 gives min(1.78, 0.5625). The other axis then has design pixels to spare.
  for (Case c : {Case{540, 960, 0.5f}, Case{1080, 2400, 1.0f}, Case{1920, 1080, 0.5625f}}) {
    SCOPED_TRACE(::testing::Message() << c.w << "x" << c.h);
    Screen::setSize(c.w, c.h);
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), c.scale);
    const glm::vec2 size = canvas->size();
    EXPECT_GE(size.x + 0.01f, 1080.0f);
    EXPECT_GE(size.y + 0.01f, 1920.0f);

    // A bar anchored to the top edge stays on the top edge of the real screen.
    GameObject& bar = game.create("Bar", canvasObject);
    auto& rt = bar.addComponent<RectTransform>();
    rt.pin({0.5f, 1}, {1080, 100});
    rt.pivot = {0.5f, 1};
    const ScreenRect r = canvas->rectOf(bar);
    EXPECT_NEAR(r.y, 0, 0.01f);
    EXPECT_NEAR(r.w, 1080 * c.scale, 0.01f);
    EXPECT_NEAR(r.center().x, c.w / 2.0f, 0.01f);
  }
}

TEST_F(LayoutTest, DesignAndScreenPixelsConvertThroughTheScreenSize) {
  Screen::setSize(540, 960);
  EXPECT_EQ(Canvas::designToScreen({1080, 1920}), glm::vec2(540, 960));
  EXPECT_EQ(Canvas::screenToDesign({270, 480}), glm::vec2(540, 960));
}

TEST_F(LayoutTest, ObjectsOutsideTheCanvasHaveNoRect) {
  GameObject& other = game.create("Elsewhere");
  EXPECT_EQ(canvas->rectOf(other), ScreenRect{});
}

}  // namespace
}  // namespace fp::test

namespace fp::test {
namespace {

TEST_F(LayoutTest, TurnsAboutXOrYNarrowTheRectAndTurnsAboutZTurnThePicture) {
  GameObject& coin = place("Coin", {100, 100});
  coin.addComponent<Image>();
  // The width shrinks by the cosine of the angle: 100 * cos 60° = 50. The height is untouched.
  coin.transform().setLocalEulerAngles({0, 60, 0});
  EXPECT_NEAR(canvas->rectOf(coin).w, 50, 0.01f);
  EXPECT_NEAR(canvas->rectOf(coin).h, 100, 0.01f);
  coin.transform().setLocalEulerAngles({0, 90, 0});
  EXPECT_NEAR(canvas->rectOf(coin).w, 0, 0.01f);

  GameObject& star = place("Star", {100, 100});
  star.addComponent<Image>();
  star.transform().setLocalEulerAngles({0, 0, 60});
  UiPass pass = ui->buildPass();
  // The coin, now edge-on with zero width, still yields a quad, so the star is at index 1.
  ASSERT_EQ(pass.quads.size(), 2u);
  EXPECT_NEAR(pass.quads[1].rotationDegrees, -60, 0.01f);  // counter-clockwise on the screen
  EXPECT_NEAR(pass.quads[1].rect.w, 100, 0.01f);
}

}  // namespace
}  // namespace fp::test
