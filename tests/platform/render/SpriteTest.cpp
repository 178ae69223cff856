#include <gtest/gtest.h>

#include "RenderFixture.h"

namespace fp::test {
namespace {

using SpriteTest = RenderFixture;

TEST_F(SpriteTest, ASpriteCoversItsWorldRectangleInItsColour) {
  square("Red", 0, 0, 100, {1, 0, 0, 1});  // 1x1 world units = 100x100 px around the centre
  Image img = frame();
  ASSERT_EQ(img.width, 1080);
  EXPECT_EQ(colorDistance(img.at(540, 960), {255, 0, 0, 255}), 0);
  EXPECT_EQ(colorDistance(img.at(540 + 45, 960 - 45), {255, 0, 0, 255}), 0);
  EXPECT_EQ(colorDistance(img.at(540 + 55, 960), {0, 0, 0, 255}), 0);
  saveOnFailure(img, "sprite_rect");
}

}  // namespace
}  // namespace fp::test
