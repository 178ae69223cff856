/*
 * Checks labels through the quads of a built UI pass: where the text lands in its rect, when its
 * texture is made again and when it gives no quad. A pass is a snapshot, so it is built again
 * after a change to the text, the colour or the screen. Tests that need a drawn label skip when
 * the pass comes back empty, as in a build without textures.
 */
#include "UiFixture.h"

#include "platform/ui/Text.h"

namespace fp::test {
namespace {

using TextTest = UiTest;

TEST_F(TextTest, LabelIsAlignedInItsRectAndSizedInDesignPixels) {
  GameObject& o = place("Label", {1000, 400});  // screen rect x 40..1040, y 760..1160
  auto& t = o.addComponent<Text>();
  t.text = "LEVEL 12";
  t.fontSize = 60;
  const glm::vec2 size = t.measure();
  ASSERT_GT(size.x, 0) << "DejaVu Sans is needed (fonts-dejavu-core)";
  EXPECT_GT(size.y, 50);
  EXPECT_LT(size.y, 90);
  UiPass pass = ui->buildPass();
  if (pass.quads.empty()) GTEST_SKIP() << "built without the renderer's textures";
  struct Case {
    TextAnchor a;
    float x, y;  // expected top left
  };
  const ScreenRect r = canvas->rectOf(o);
  // Taken under the default alignment, but the expected places use just its width and height, so
  // it does not matter which alignment that is.
  const ScreenRect q0 = pass.quads[0].rect;
  for (Case c : {Case{TextAnchor::UpperLeft, r.x, r.y},
                 Case{TextAnchor::MiddleCenter, r.x + (r.w - q0.w) / 2, r.y + (r.h - q0.h) / 2},
                 Case{TextAnchor::LowerRight, r.x + r.w - q0.w, r.y + r.h - q0.h}}) {
    t.alignment = c.a;
    const ScreenRect q = ui->buildPass().quads.at(0).rect;
    EXPECT_NEAR(q.x, c.x, 1.0f) << static_cast<int>(c.a);
    EXPECT_NEAR(q.y, c.y, 1.0f) << static_cast<int>(c.a);
  }
  // Half the screen, half the pixels: the text keeps its place in the design.
  Screen::setSize(540, 960);
  const ScreenRect half = ui->buildPass().quads.at(0).rect;
  EXPECT_NEAR(half.h, q0.h / 2, 2.0f);
}

TEST_F(TextTest, ColourTintsWithoutRenderingAgainAndEmptyTextDrawsNothing) {
  GameObject& o = place("Label", {600, 200});
  auto& t = o.addComponent<Text>();
  // The text is still empty here, so this holds with or without textures.
  EXPECT_TRUE(ui->buildPass().quads.empty());
  t.text = "SOUND ON";
  UiPass a = ui->buildPass();
  if (a.quads.empty()) GTEST_SKIP() << "built without the renderer's textures";
  t.color = {1, 0, 0, 0.5f};
  UiPass b = ui->buildPass();
  // The same texture shows that the colour is applied to the quad and not baked into the glyphs.
  EXPECT_EQ(a.quads[0].texture, b.quads[0].texture);
  EXPECT_EQ(b.quads[0].color, (Color{1, 0, 0, 0.5f}));
  t.text = "SOUND OFF";
  EXPECT_NE(ui->buildPass().quads[0].texture, a.quads[0].texture);
}

TEST_F(TextTest, AMissingFontIsLoggedAndDrawsNothing) {
  GameObject& o = place("Label", {600, 200});
  auto& t = o.addComponent<Text>();
  t.text = "x";
  t.font = "fonts/none.ttf";
  // An empty pass could also come from a build without textures; the log line is what shows that
  // the font was looked for and not found.
  EXPECT_TRUE(ui->buildPass().quads.empty());
  EXPECT_TRUE(game.log.contains("fonts/none.ttf"));
}

}  // namespace
}  // namespace fp::test
