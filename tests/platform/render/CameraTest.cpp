/*
 * Draws small scenes through the fixture's camera and reads single pixels back to check culling,
 * zoom, sorting, image hooks, render targets, a light and UI quads. Expected pixels can be worked
 * out by hand: the view is 10.8 x 19.2 units on 1080 x 1920 pixels, so a unit is 100 px, the
 * origin lands on (540, 960) and image rows count downwards while world y counts up. The
 * components defined between the tests go on the camera's object, and their onRenderImage runs
 * while frame() draws.
 */
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "platform/render/Graphics.h"
#include "platform/render/Light2D.h"
#include "platform/render/RenderTexture.h"

namespace fp::test {
namespace {

using CameraTest = RenderFixture;

TEST_F(CameraTest, CullingOrthographicSizeAndPositionPlaceWhatIsSeen) {
  SpriteRenderer& red = square("Red", 0, 0, 100, {1, 0, 0, 1});
  SpriteRenderer& hidden = square("Hidden", 2, 0, 100, {0, 1, 0, 1});
  hidden.gameObject().setLayer(5);
  // Clears only bit 5, so the camera skips layer 5 and still sees the others. The hidden square
  // would have covered (740, 960): 540 + 2 * 100.
  camera->cullingMask = ~(1u << 5);
  PixelImage img = frame();
  EXPECT_LE(colorDistance(img.at(740, 960), {0, 0, 0, 255}), 2);
  camera->orthographicSize = 4.8f;  // twice as close: the 1-unit sprite is 200 px
  camera->transform().setPosition({0.5f, 0, -10});
  img = frame();
  // At 200 px a unit and with the camera at x = 0.5, the square's centre is at 540 - 100 = 440 and
  // it spans 340 to 540: 345 is just inside, 330 just outside.
  EXPECT_GT(img.at(345, 960)[0], 200);
  EXPECT_LE(colorDistance(img.at(330, 960), {0, 0, 0, 255}), 2);
  (void)red;
  saveOnFailure(img, "camera_zoom");
}

TEST_F(CameraTest, SortingLayerThenOrderDecideWhatIsOnTop) {
  SpriteRenderer& a = square("A", 0, 0, 100, {1, 0, 0, 1});
  SpriteRenderer& b = square("B", 0, 0, 100, {0, 0, 1, 1});
  a.orderInLayer = 5;
  EXPECT_GT(frame().at(540, 960)[0], 200);
  // The layer is compared before the order: B still has the lower order, yet covers A's 5.
  b.sortingLayer = 1;
  EXPECT_GT(frame().at(540, 960)[2], 200);
}

// Inverts the image: proof that the hook's destination is what reaches the screen.
class Invert : public Component {
 public:
  Material material{"Hidden/Blit"};
  int calls = 0;
  void onRenderImage(RenderTexture& src, RenderTexture& dst) override {
    ++calls;
    RenderTexture* tmp = RenderTexture::GetTemporary(src.width(), src.height());
    // src gives only the size here. The pooled target is filled with white and unbound before the
    // blit reads it, so dst ends up white all over, even where the scene was black.
    Graphics::setRenderTarget(tmp);
    Graphics::clear({1, 1, 1, 1});
    Graphics::setRenderTarget(nullptr);
    Graphics::blit(*tmp, dst);
    RenderTexture::ReleaseTemporary(tmp);
  }
};
// Overrides nothing, so the image must reach the screen as if it were not attached.
class Idle : public Component {};
// Works in place: copies (nothing to do) and records what it was given.
class InPlace : public Component {
 public:
  RenderTexture* source = nullptr;
  RenderTexture* destination = nullptr;
  // Starts at -1 so that a hook that never ran can't pass for one that found no pooled target in
  // use.
  int pooledAtCall = -1;
  bool rendersImageInPlace() const override { return true; }
  void onRenderImage(RenderTexture& src, RenderTexture& dst) override {
    source = &src;
    destination = &dst;
    // Counted during the call, since a target used for the camera's image may be back in the pool
    // once the frame is over.
    pooledAtCall = RenderTexture::temporaryInUse();
    Graphics::blit(src, dst);
  }
};

TEST_F(CameraTest, CameraImageHooksWriteTheScreenAndIdleComponentsCostNothing) {
  square("Red", 0, 0, 100, {1, 0, 0, 1});
  camera->gameObject().addComponent<Idle>();
  EXPECT_GT(frame().at(540, 960)[0], 200) << "a component that does not write passes the image on";
  auto& hook = camera->gameObject().addComponent<Invert>();
  PixelImage img = frame();
  EXPECT_EQ(img.at(10, 10)[1], 255) << "the hook's image is shown";
  EXPECT_GE(hook.calls, 1);
  EXPECT_EQ(RenderTexture::temporaryInUse(), 0);
}

// Copies the image, then paints white over the middle of the screen only.
class PaintRegion : public Component {
 public:
  void onRenderImage(RenderTexture& src, RenderTexture& dst) override {
    RenderTexture* white = RenderTexture::GetTemporary(src.width(), src.height());
    Graphics::setRenderTarget(white);
    Graphics::clear({1, 1, 1, 1});
    Graphics::setRenderTarget(nullptr);
    Graphics::blit(src, dst);
    // The region is left, top, right, bottom in screen pixels, not a width and height: a quarter
    // to three quarters of 1080 and of 1920.
    Graphics::blit(*white, dst, copy, {270, 480, 810, 1440});
    RenderTexture::ReleaseTemporary(white);
  }
  Material copy{"Hidden/Blit"};
};

TEST_F(CameraTest, ATargetKnowsWhereItWasDrawnOnAndARegionPassDrawsOnlyThere) {
  square("Red", 2, -3, 100, {1, 0, 0, 1});
  GameObject& o = game->create("Second Camera");
  o.transform().setPosition({0, 0, -10});
  auto& second = o.addComponent<Camera>();
  second.backgroundColor = {0, 0, 0, 0};
  // Disabled so that it draws only through the explicit renderCamera call and stays out of the
  // later frame(). Its transparent background doesn't count as drawn, which leaves the square
  // alone in drawnRect.
  second.setEnabled(false);
  RenderTexture target(540, 960);
  EXPECT_EQ(target.drawnRect(), glm::vec4(0, 0, 1, 1)) << "a new target's content is unknown";
  second.targetTexture = &target;
  Graphics::renderCamera(second);
  // The 1-unit square at (2, -3) in the 10.8 x 19.2 view, and a texel and a half around it (what
  // a linear filter reading the target reaches).
  const glm::vec4 r = target.drawnRect();
  // The rect is in fractions of the target with y counted from the bottom: the square spans x 1.5
  // to 2.5, which is 6.9 to 7.9 from the left edge, and y -3.5 to -2.5, which is 6.1 to 7.1 from
  // the lower one.
  EXPECT_NEAR(r.x, 6.9f / 10.8f - 1.5f / 540, 1e-4f);
  EXPECT_NEAR(r.z, 7.9f / 10.8f + 1.5f / 540, 1e-4f);
  EXPECT_NEAR(r.y, 6.1f / 19.2f - 1.5f / 960, 1e-4f);
  EXPECT_NEAR(r.w, 7.1f / 19.2f + 1.5f / 960, 1e-4f);
  // And in cells of 1/64 of the target: columns 40 to 46, rows 20 to 23.
  const auto& cells = target.drawnCells();
  // One 64-bit word a row, one bit a column; 0x7f << 40 sets bits 40 to 46. The left edge with its
  // margin falls at 40.7 cells and the right at 46.99, so both end cells are only partly covered
  // but still marked.
  for (int y = 0; y < RenderTexture::kCells; ++y)
    EXPECT_EQ(cells[y], y >= 20 && y <= 23 ? 0x7full << 40 : 0ull) << "row " << y;
  Graphics::setRenderTarget(&target);
  Graphics::clear({0, 0, 0, 0});
  Graphics::setRenderTarget(nullptr);
  EXPECT_LE(target.drawnRect().z, target.drawnRect().x) << "cleared to transparent: nothing drawn";
  EXPECT_EQ(target.drawnCells()[20], 0ull);
  // The target is a local of this test, while the camera belongs to the game and outlives it.
  second.targetTexture = nullptr;

  camera->gameObject().addComponent<PaintRegion>();
  const PixelImage img = frame();
  EXPECT_EQ(colorDistance(img.at(540, 960), {255, 255, 255, 255}), 0) << "inside the region";
  EXPECT_EQ(colorDistance(img.at(200, 200), {0, 0, 0, 255}), 0) << "outside it the image is kept";
  EXPECT_GT(img.at(740, 1260)[0], 200) << "the copied square";
  EXPECT_EQ(colorDistance(img.at(268, 480), {0, 0, 0, 255}), 0) << "just outside the region's corner";
  EXPECT_EQ(colorDistance(img.at(271, 484), {255, 255, 255, 255}), 0) << "just inside it";
  saveOnFailure(img, "camera_region");
}

TEST_F(CameraTest, AnInPlaceHookGetsTheScreenAsSourceAndDestination) {
  square("Red", 0, 0, 100, {1, 0, 0, 1});
  auto& hook = camera->gameObject().addComponent<InPlace>();
  const PixelImage img = frame();
  EXPECT_EQ(hook.source, &RenderTexture::screen());
  EXPECT_EQ(hook.destination, &RenderTexture::screen());
  EXPECT_EQ(hook.pooledAtCall, 0) << "the camera drew straight to the screen, not into a pooled target";
  EXPECT_GT(img.at(540, 960)[0], 200);
  EXPECT_LE(colorDistance(img.at(10, 10), {0, 0, 0, 255}), 2);
}

TEST_F(CameraTest, APointLightBrightensAndTintsWhatIsUnderIt) {
  square("Grey", 0, 0, 400, {0.4f, 0.4f, 0.4f, 1});
  const auto before = frame().at(540, 960);
  GameObject& l = game->create("Light");
  auto& light = l.addComponent<Light2D>();
  light.color = {1, 0.5f, 0, 1};
  light.radius = 1.5f;
  light.intensity = 1.0f;
  const auto lit = frame().at(540, 960);
  EXPECT_GT(lit[0], before[0] + 60);
  EXPECT_GT(lit[0] - lit[2], 60) << "tinted towards the light's colour";
  light.intensity = 0.3f;
  const auto dim = frame().at(540, 960);
  EXPECT_LT(dim[0], lit[0]);
  // This pixel is 400 px above the centre, beyond both the square (200 px) and the light's reach
  // (150 px).
  EXPECT_LE(colorDistance(frame().at(540, 560), {0, 0, 0, 255}), 2) << "empty space stays dark";
}

TEST_F(CameraTest, UiQuadsDrawOverTheCamerasInDesignPixels) {
  square("Red", 0, 0, 400, {1, 0, 0, 1});
  auto white = flatTexture(4, {1, 1, 1, 1});
  // The rect is x, y, width, height from the top left, so the quad ends at row 940. The layer
  // holds a reference to the local texture, so frames must be drawn before this test body ends.
  render->addUiLayer([&](UiDrawList& ui) { ui.drawScreenQuad(white.get(), {500, 900, 80, 40}, {0, 1, 0, 1}); });
  PixelImage img = frame();
  EXPECT_GT(img.at(510, 910)[1], 200);
  EXPECT_LT(img.at(510, 910)[0], 50);
  EXPECT_GT(img.at(540, 950)[0], 200) << "below the quad the sprite shows";
}

}  // namespace
}  // namespace fp::test
