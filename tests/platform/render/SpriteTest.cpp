#include <gtest/gtest.h>

#include "RenderFixture.h"

namespace fp::test {
namespace {

using SpriteTest = RenderFixture;

TEST_F(SpriteTest, ASpriteCoversItsWorldRectangleInItsColour) {
  square("Red", 0, 0, 100, {1, 0, 0, 1});  // 1x1 world units = 100x100 px around the centre
  PixelImage img = frame();
  ASSERT_EQ(img.width, 1080);
  EXPECT_EQ(colorDistance(img.at(540, 960), {255, 0, 0, 255}), 0);
  EXPECT_EQ(colorDistance(img.at(540 + 45, 960 - 45), {255, 0, 0, 255}), 0);
  EXPECT_EQ(colorDistance(img.at(540 + 55, 960), {0, 0, 0, 255}), 0);
  saveOnFailure(img, "sprite_rect");
}

// An opaque white picture draws without reading it; tinted, see-through or not, it must blend
// exactly as a picture that is read (a grey one, its tint lightened to match).
TEST_F(SpriteTest, AWhitePictureDrawsItsTintAsAReadPictureDoes) {
  struct Case {
    Color tint;
    std::array<std::uint8_t, 4> over;  // the pixel over the blue background
  };
  const Case cases[] = {{{1, 0, 0, 1}, {255, 0, 0, 255}},
                        {{1, 0, 0, 0.5f}, {128, 0, 127, 255}},
                        {{0.2f, 0.6f, 1, 0.85f}, {43, 130, 255, 255}}};
  camera->backgroundColor = {0, 0, 1, 1};
  for (const Case& c : cases) {
    SpriteRenderer& white = square("White", -1, 0, 16, c.tint);
    ASSERT_TRUE(white.texture->solidWhite());
    SpriteRenderer& read = square("Read", 1, 0, 16, c.tint);
    read.texture = flatTexture(16, {1, 1, 1, 254.0f / 255});
    ASSERT_FALSE(read.texture->solidWhite());
    read.color.a = c.tint.a * 255.0f / 254.0f;
    const PixelImage img = frame();
    EXPECT_LE(colorDistance(img.at(440, 960), c.over), 1) << c.tint.a;
    EXPECT_LE(colorDistance(img.at(440, 960), img.at(640, 960)), 1) << c.tint.a;
    saveOnFailure(img, "white_picture");
    white.gameObject().setActive(false);
    read.gameObject().setActive(false);
  }
}

}  // namespace
}  // namespace fp::test

namespace fp::test {
namespace {

// A picture first loaded without a renderer knows only its size; it gets its GL copy later.
TEST(SpriteLoadTest, APictureLoadedBeforeTheRendererStartsIsDrawnOnceItDoes) {
  TestGame game;
  GameObject& o = game.create("Square");
  auto& s = o.addComponent<SpriteRenderer>();
  s.sprite = "sprites/square.svg";  // 16 px white
  s.color = {1, 0, 0, 1};
  o.transform().setLocalScale({10, 10, 1});
  EXPECT_NEAR(s.bounds().size.x, 1.6f, 1e-4f);
  RenderSystem* render = nullptr;
  try {
    render = &game.engine().addSystem<RenderSystem>(game.engine(), RenderOptions{.headless = true, .vsync = false});
  } catch (const std::exception& e) {
    FAIL() << "the headless GL renderer does not start: " << e.what();
  }
  GameObject& cam = game.create("Camera");
  cam.setTag("MainCamera");
  cam.addComponent<Camera>().backgroundColor = {0, 0, 0, 1};
  const PixelImage img = render->readPixels();
  EXPECT_EQ(colorDistance(img.at(540, 960), {255, 0, 0, 255}), 0);
  EXPECT_EQ(colorDistance(img.at(540 + 75, 960 - 75), {255, 0, 0, 255}), 0);
  EXPECT_EQ(colorDistance(img.at(540 + 85, 960), {0, 0, 0, 255}), 0);
}

}  // namespace
}  // namespace fp::test
