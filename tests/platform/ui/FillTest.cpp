/*
 * Checks how a partly filled image is cut into rectangles. fillPieces turns a rect, its texture
 * range and a fill spec into pieces to draw, while fillCovers answers for a single point, so the
 * two can be tested against each other. Linear fills have exact expected pieces; radial ones are
 * compared by area and by coverage. The last test follows the fill through a real Image into the
 * quads of the UI pass.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/ui/detail/FillGeometry.h"

namespace fp::test {
namespace {

using detail::FillKind;
using detail::FillSpec;

// A plain sum, so it equals the covered area as long as the pieces do not overlap.
float area(const std::vector<detail::FillPiece>& pieces) {
  float a = 0;
  for (auto& p : pieces) a += p.rect.w * p.rect.h;
  return a;
}

TEST(FillGeometry, LinearFillsCutTheRectAndItsTextureFromTheOrigin) {
  const ScreenRect r{100, 200, 400, 100};
  struct Case {
    FillKind kind;
    int origin;
    ScreenRect rect;
    glm::vec4 uv;
  };
  // A quarter of the 400 wide rect is 100, so from the right it starts at x 400. Screen y grows
  // downward: the bottom quarter is y 275 to 300 and takes the lower part of the texture, 0.75 to
  // 1.
  const Case cases[] = {
      {FillKind::Horizontal, 0, {100, 200, 100, 100}, {0, 0, 0.25f, 1}},
      {FillKind::Horizontal, 1, {400, 200, 100, 100}, {0.75f, 0, 1, 1}},
      {FillKind::Vertical, 0, {100, 275, 400, 25}, {0, 0.75f, 1, 1}},  // from the bottom
      {FillKind::Vertical, 1, {100, 200, 400, 25}, {0, 0, 1, 0.25f}},
  };
  for (const Case& c : cases) {
    // Joins kind and origin into one number, so a failure tells which case it was.
    SCOPED_TRACE(static_cast<int>(c.kind) * 10 + c.origin);
    auto pieces = detail::fillPieces(r, {0, 0, 1, 1}, {c.kind, 0.25f, c.origin, true});
    ASSERT_EQ(pieces.size(), 1u);
    EXPECT_EQ(pieces[0].rect, c.rect);
    EXPECT_EQ(pieces[0].uv, c.uv);
  }
}

TEST(FillGeometry, AmountsOutsideZeroToOneAreClamped) {
  const ScreenRect r{0, 0, 100, 100};
  // An empty fill gives no piece at all, rather than one of zero width.
  EXPECT_TRUE(detail::fillPieces(r, {0, 0, 1, 1}, {FillKind::Horizontal, -0.5f, 0, true}).empty());
  EXPECT_TRUE(detail::fillPieces(r, {0, 0, 1, 1}, {FillKind::Radial360, 0.0f, 0, true}).empty());
  auto full = detail::fillPieces(r, {0, 0, 1, 1}, {FillKind::Horizontal, 3.0f, 0, true});
  ASSERT_EQ(full.size(), 1u);
  EXPECT_EQ(full[0].rect, r);
}

TEST(FillGeometry, RadialCoversTheSweptShareOfTheRect) {
  const ScreenRect r{0, 0, 200, 200};
  for (float amount : {0.1f, 0.25f, 0.4f, 0.5f, 0.6f, 0.75f, 0.9f}) {
    for (int origin = 0; origin < 4; ++origin) {
      SCOPED_TRACE(::testing::Message() << amount << " origin " << origin);
      auto pieces = detail::fillPieces(r, {0, 0, 1, 1}, {FillKind::Radial360, amount, origin, true});
      // A square's sweep is not proportional to its angle except at quarter turns, but it lies
      // between the areas of the inscribed and circumscribed circles' sectors.
      const float share = area(pieces) / (200 * 200);
      // True for 0.25, 0.5 and 0.75, which floats hold exactly. There the tolerance can be tight;
      // the other amounts get a wider one.
      if (std::fmod(amount, 0.25f) < 1e-4f) EXPECT_NEAR(share, amount, 0.01f);
      else EXPECT_NEAR(share, amount, 0.12f);
    }
  }
}

TEST(FillGeometry, RadialSweepsClockwiseOrCounterClockwiseFromTheOrigin) {
  // A quarter from the top: clockwise is the top-right quarter, counter-clockwise the top-left.
  const FillSpec cw{FillKind::Radial360, 0.25f, 2, true};
  const FillSpec ccw{FillKind::Radial360, 0.25f, 2, false};
  // Points are fractions of the rect with y downward, so (0.75, 0.25) is in the top-right quarter.
  EXPECT_TRUE(detail::fillCovers(cw, 0.75f, 0.25f));
  EXPECT_FALSE(detail::fillCovers(cw, 0.25f, 0.25f));
  EXPECT_FALSE(detail::fillCovers(cw, 0.75f, 0.75f));
  EXPECT_TRUE(detail::fillCovers(ccw, 0.25f, 0.25f));
  EXPECT_FALSE(detail::fillCovers(ccw, 0.75f, 0.25f));
  // Three quarters from the bottom, clockwise: everything but the bottom-right quarter.
  const FillSpec big{FillKind::Radial360, 0.75f, 0, true};
  EXPECT_TRUE(detail::fillCovers(big, 0.25f, 0.75f));
  EXPECT_TRUE(detail::fillCovers(big, 0.25f, 0.25f));
  EXPECT_TRUE(detail::fillCovers(big, 0.75f, 0.25f));
  EXPECT_FALSE(detail::fillCovers(big, 0.75f, 0.75f));
}

TEST(FillGeometry, RadialPiecesAgreeWithCoverage) {
  const ScreenRect r{0, 0, 64, 64};
  // Going past half a turn and counter-clockwise, this fill takes several quarters, one of them
  // partly.
  const FillSpec spec{FillKind::Radial360, 0.6f, 1, false};
  auto pieces = detail::fillPieces(r, {0, 0, 1, 1}, spec);
  int wrong = 0;
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      // Samples the pixel's centre, so no sample falls on the outer border of the rect.
      const glm::vec2 p{x + 0.5f, y + 0.5f};
      bool drawn = false;
      for (auto& piece : pieces) drawn = drawn || piece.rect.contains(p);
      // Coverage takes fractions, so the pixel position is divided by the size of 64.
      if (drawn != detail::fillCovers(spec, p.x / 64, p.y / 64)) ++wrong;
    }
  // Only pixels cut by the sector's edges may differ.
  EXPECT_LT(wrong, 64 * 2);
}

using ImageFillTest = UiTest;

TEST_F(ImageFillTest, FilledImageDrawsOnlyItsFillAndSimpleIgnoresIt) {
  GameObject& bar = place("Bar", {800, 40});
  auto& img = bar.addComponent<Image>();
  img.fillAmount = 0.5f;
  ASSERT_EQ(ui->buildPass().quads.size(), 1u);
  // The amount is already 0.5 but the type has not been set to Filled, so the full width is drawn.
  EXPECT_FLOAT_EQ(ui->buildPass().quads[0].rect.w, 800);  // Simple: fill has no effect

  img.type = ImageType::Filled;
  // The setter clamps, so 1.7 is stored as 1.
  img.setFillAmount(1.7f);
  EXPECT_FLOAT_EQ(img.fillAmount, 1.0f);
  img.setFillAmount(0.5f);
  UiPass pass = ui->buildPass();
  ASSERT_EQ(pass.quads.size(), 1u);
  // The bar stays anchored at its left edge, x 140, and half of its 800 is 400.
  EXPECT_FLOAT_EQ(pass.quads[0].rect.x, 140);
  EXPECT_FLOAT_EQ(pass.quads[0].rect.w, 400);
  img.setFillAmount(0);
  // At zero the image adds no quad to the pass.
  EXPECT_TRUE(ui->buildPass().quads.empty());
}

}  // namespace
}  // namespace fp::test
