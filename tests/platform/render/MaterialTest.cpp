/*
 * Checks materials on rendered sprites: a texture offset shifts what is sampled and wraps at the
 * edge, a change to one renderer's material leaves another's alone, and many sprites sharing a
 * texture are drawn together.
 */
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "platform/render/Material.h"

namespace fp::test {
namespace {

// Left half red, right half blue.
std::shared_ptr<Texture> halves(int px) {
  std::vector<std::uint8_t> rgba(static_cast<size_t>(px) * px * 4);
  // Green is never written and stays 0 from the vector's initial fill.
  for (int y = 0; y < px; ++y)
    for (int x = 0; x < px; ++x) {
      const size_t i = (static_cast<size_t>(y) * px + x) * 4;
      rgba[i] = x < px / 2 ? 255 : 0;
      rgba[i + 2] = x < px / 2 ? 0 : 255;
      rgba[i + 3] = 255;
    }
  return std::shared_ptr<Texture>(Texture::fromPixels(px, px, rgba.data()));
}

using MaterialTest = RenderFixture;

TEST_F(MaterialTest, ATextureOffsetMovesTheTexture) {
  SpriteRenderer& s = square("Arrow", 0, 0, 200, {1, 1, 1, 1});
  s.texture = halves(200);
  const PixelImage before = frame();
  EXPECT_GT(before.at(490, 960)[0], 200);
  EXPECT_GT(before.at(590, 960)[2], 200);
  // The sprite spans x 440 to 640, so pixel 490 is at 0.25 of its width and now samples 0.75,
  // which is blue. Pixel 590 samples 0.75 + 0.5 = 1.25, wraps to 0.25 and is red.
  s.materials[0].setTextureOffset("_MainTex", {0.5f, 0});
  const PixelImage after = frame();
  EXPECT_GT(after.at(490, 960)[2], 200) << "the right half now shows on the left";
  EXPECT_GT(after.at(590, 960)[0], 200) << "and wraps round on the right";
  // An offset of a quarter moves the seam from the middle (x 540) a quarter to the left (x 490).
  s.materials[0].setTextureOffset("_MainTex", {0.25f, 0});
  const PixelImage quarter = frame();
  EXPECT_GT(quarter.at(480, 960)[0], 200);
  EXPECT_GT(quarter.at(500, 960)[2], 200);
  saveOnFailure(after, "texture_offset");
}

TEST_F(MaterialTest, EachRendererOwnsItsMaterials) {
  SpriteRenderer& a = square("A", -1, 0, 100, {1, 1, 1, 1});
  SpriteRenderer& b = square("B", 1, 0, 100, {1, 1, 1, 1});
  a.materials[0].setTextureOffset("_MainTex", {0.3f, 0.1f});
  EXPECT_EQ(a.materials[0].getTextureOffset("_MainTex"), glm::vec2(0.3f, 0.1f));
  EXPECT_EQ(b.materials[0].getTextureOffset("_MainTex"), glm::vec2(0.0f));
  // A property that was never set reads as zero.
  EXPECT_EQ(a.materials[0].getTextureOffset("_Other"), glm::vec2(0.0f));
  EXPECT_FALSE(a.materials[0].isPlain());
  EXPECT_TRUE(b.materials[0].isPlain());
}

TEST_F(MaterialTest, SpritesOfOneTextureDrawInFewCalls) {
  auto tex = flatTexture(16, {1, 1, 1, 1});
  for (int i = 0; i < 3000; ++i) {
    // Sixty columns by fifty rows: the last sprite is at about (5.03, 5.7), within the view of 5.4
    // by 9.6 units either side of the centre.
    SpriteRenderer& s = square("Ball", -5 + (i % 60) * 0.17f, -9 + (i / 60) * 0.3f, 16, {0.25f, 0.6f, 1, 0.85f});
    // The helper gives every square a texture of its own; sharing one is what lets the 3000
    // sprites go into at most two draw calls.
    s.texture = tex;
  }
  render->render();
  EXPECT_EQ(render->stats().sprites, 3000);
  EXPECT_LE(render->stats().drawCalls, 2);
}

}  // namespace
}  // namespace fp::test
