/*
 * Checks how a sprite mask limits a green picture by reading single pixels of the rendered frame.
 * The build step sets up picture and mask, the test may then change either, and a new frame shows
 * the result. Black is the camera's background, so a black pixel means the picture is hidden
 * there.
 */
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "platform/render/SpriteMask.h"

namespace fp::test {
namespace {

class MaskTest : public RenderFixture {
 protected:
  // A 4x4-unit green picture at the centre and a 1x1-unit mask 1 unit left of the centre.
  void build(SpriteMaskInteraction mode, bool withMask = true) {
    // 400 px cover x 340 to 740 on screen. The mask, 100 px wide and centred on x 440, covers 390
    // to 490 and y 910 to 1010.
    picture = &square("Picture", 0, 0, 400, {0, 1, 0, 1});
    picture->maskInteraction = mode;
    if (!withMask) return;
    GameObject& m = game->create("Mask");
    m.transform().setPosition({-1, 0, 0});
    mask = &m.addComponent<SpriteMask>();
    mask->texture = flatTexture(100, {1, 1, 1, 1});
  }
  SpriteRenderer* picture = nullptr;
  SpriteMask* mask = nullptr;
};

constexpr std::array<std::uint8_t, 4> kGreen{0, 255, 0, 255};
constexpr std::array<std::uint8_t, 4> kBlack{0, 0, 0, 255};

TEST_F(MaskTest, InsideMaskShowsOnlyWhereTheMaskCovers) {
  build(SpriteMaskInteraction::VisibleInsideMask);
  PixelImage img = frame();
  EXPECT_LE(colorDistance(img.at(440, 960), kGreen), 2) << "under the mask";
  EXPECT_LE(colorDistance(img.at(640, 960), kBlack), 2) << "picture outside the mask";
  // This point is 120 px above the centre: inside the picture, but past the mask's half height of
  // 50 px.
  EXPECT_LE(colorDistance(img.at(440, 840), kBlack), 2) << "above the mask";
  saveOnFailure(img, "mask_inside");
}

TEST_F(MaskTest, OutsideMaskIsTheReverse) {
  build(SpriteMaskInteraction::VisibleOutsideMask);
  PixelImage img = frame();
  EXPECT_LE(colorDistance(img.at(440, 960), kBlack), 2);
  EXPECT_LE(colorDistance(img.at(640, 960), kGreen), 2);
  saveOnFailure(img, "mask_outside");
}

TEST_F(MaskTest, WithoutAnyMaskInsideHidesAndOutsideShows) {
  build(SpriteMaskInteraction::VisibleInsideMask, false);
  EXPECT_LE(colorDistance(frame().at(540, 960), kBlack), 2);
  picture->maskInteraction = SpriteMaskInteraction::VisibleOutsideMask;
  EXPECT_LE(colorDistance(frame().at(540, 960), kGreen), 2);
}

TEST_F(MaskTest, AGrowingMaskUncoversMoreWithASoftEdge) {
  build(SpriteMaskInteraction::VisibleInsideMask);
  mask->texture = discTexture(100);  // soft round alpha
  auto greenPixels = [&](const PixelImage& img) {
    int n = 0;
    for (int x = 300; x < 740; ++x) n += img.at(x, 960)[1] > 128;
    return n;
  };
  PixelImage small = frame();
  mask->transform().setLocalScale({2, 2, 1});
  PixelImage big = frame();
  // The disc's alpha is above half out to 0.425 of its size, a span of about 85 px, or 170 px at
  // scale 2. The margin of 60 sits below that gain of 85.
  EXPECT_GT(greenPixels(big), greenPixels(small) + 60);
  // Between fully covered and uncovered there are partly covered pixels, not a hard step.
  int partial = 0;
  // At scale 2 the disc reaches from x 340 to 540, so this row crosses both of its soft edges.
  for (int x = 300; x < 540; ++x) {
    const int g = big.at(x, 960)[1];
    partial += g > 20 && g < 235;
  }
  EXPECT_GE(partial, 3);
  saveOnFailure(big, "mask_grow");
}

TEST_F(MaskTest, MasksOnlyActOnTheCameraThatSeesThem) {
  build(SpriteMaskInteraction::VisibleInsideMask);
  mask->gameObject().setLayer(3);
  // Clears bit 3 alone: the camera still draws the picture but not the mask's layer, so the case
  // equals having no mask.
  camera->cullingMask = ~(1u << 3);
  EXPECT_LE(colorDistance(frame().at(440, 960), kBlack), 2);
}

}  // namespace
}  // namespace fp::test
