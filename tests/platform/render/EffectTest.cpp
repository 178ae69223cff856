/*
 * Draws a patterned sprite with and without an effect and counts the pixels that change. The
 * parameterised tests run for every entry of the suite list: an entry attaches its effect to the
 * sprite's object and hands back a setter, through which the test drives the amount. A plain frame
 * taken before attaching is the baseline for both. The last test instead checks the colours that
 * two effects produce at their default settings.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "RenderFixture.h"
#include "platform/render/BlackHoleEffect.h"
#include "platform/render/EightBitEffect.h"
#include "platform/render/IcedEffect.h"
#include "platform/render/LiquifyEffect.h"

namespace fp::test {
namespace {

// A picture with structure (colour bands and rings) so that distortions show.
std::shared_ptr<Texture> patternTexture(int px) {
  std::vector<std::uint8_t> rgba(static_cast<size_t>(px) * px * 4);
  for (int y = 0; y < px; ++y)
    for (int x = 0; x < px; ++x) {
      const size_t i = (static_cast<size_t>(y) * px + x) * 4;
      // Squares of 16 px alternate in red: at (0, 0) the sum is 0 and red is 230, at (0, 16) it is
      // 1 and red is 40. Green rises with x and blue with y, so a shifted pixel also differs
      // inside a square.
      const bool stripe = (x / 16 + y / 16) % 2 == 0;
      rgba[i] = static_cast<std::uint8_t>(stripe ? 230 : 40);
      rgba[i + 1] = static_cast<std::uint8_t>(x * 255 / px);
      rgba[i + 2] = static_cast<std::uint8_t>(y * 255 / px);
      rgba[i + 3] = 255;
    }
  return std::shared_ptr<Texture>(Texture::fromPixels(px, px, rgba.data()));
}

struct EffectCase {
  const char* name;
  // Calling this adds the effect; the setter it returns refers to that component, so it must not
  // be used after the object is gone.
  std::function<std::function<void(float)>(GameObject&)> attach;  // returns the amount setter
  // The value taken as full strength. Tests scale by it: a quarter of 1.6 sets 0.4.
  float full;
};

class EffectTest : public RenderFixture, public ::testing::WithParamInterface<EffectCase> {};

TEST_P(EffectTest, ThePictureChangesMoreAsTheAmountRises) {
  SpriteRenderer& s = square("Picture", 0, 0, 256, {1, 1, 1, 1});
  s.texture = patternTexture(256);
  const PixelImage plain = frame();
  auto setAmount = GetParam().attach(s.gameObject());
  // The 256 px picture is centred on pixel (540, 960), so its corner is (412, 832) and the counted
  // region is exactly the sprite.
  const int x0 = 540 - 128, y0 = 960 - 128;
  setAmount(0);
  const int atZero = differingPixels(plain, frame(), x0, y0, 256, 256);
  std::vector<int> diffs;
  for (float f : {0.25f, 0.6f, 1.0f}) {
    setAmount(f * GetParam().full);
    diffs.push_back(differingPixels(plain, frame(), x0, y0, 256, 256));
  }
  // The limits are shares of 65536 pixels: at most about 2% may differ at amount 0, and over a
  // quarter must differ at full.
  EXPECT_LT(atZero, 256 * 256 / 50) << "amount 0 looks (nearly) like the plain sprite";
  EXPECT_GT(diffs[0], atZero);
  EXPECT_GT(diffs[2], diffs[0]) << "a full amount changes more than a small one";
  EXPECT_GT(diffs[2], 256 * 256 / 4) << "a full amount changes much of the picture";
  saveOnFailure(frame(), std::string("effect_") + GetParam().name);
}

TEST_P(EffectTest, DisablingTheEffectGivesThePlainSpriteBack) {
  SpriteRenderer& s = square("Picture", 0, 0, 256, {1, 1, 1, 1});
  s.texture = patternTexture(256);
  const PixelImage plain = frame();
  GetParam().attach(s.gameObject())(GetParam().full);
  // The lookup by base class finds the effect whatever its concrete type, so one test serves the
  // whole list.
  for (auto* fx : s.gameObject().getComponents<SpriteEffect>()) fx->setEnabled(false);
  // The tolerance is 1 instead of the default 8, so even a faint remainder of the effect fails.
  EXPECT_EQ(differingPixels(plain, frame(), 540 - 128, 960 - 128, 256, 256, 1), 0);
}

// Builds the attach function from a pointer to a float member. T is deduced from that pointer,
// which also decides the component to add, so a new effect needs just one more entry in the list.
template <class T>
std::function<std::function<void(float)>(GameObject&)> attachWith(float T::*field) {
  return [field](GameObject& o) {
    T& fx = o.addComponent<T>();
    return std::function<void(float)>([&fx, field](float v) { fx.*field = v; });
  };
}

// The last argument names the tests after their case; GoogleTest needs these names unique and made
// of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Effects, EffectTest,
                         ::testing::Values(EffectCase{"iced", attachWith(&IcedEffect::amount), 1.0f},
                                           EffectCase{"eightbit", attachWith(&EightBitEffect::amount), 1.0f},
                                           EffectCase{"liquify", attachWith(&LiquifyEffect::strength), 1.0f},
                                           EffectCase{"blackhole", attachWith(&BlackHoleEffect::distortion), 1.6f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RenderFixture, IcedLooksBlueAndEightBitLooksTwoTone) {
  SpriteRenderer& a = square("Ice", -2, 0, 200, {1, 1, 1, 1});
  a.texture = patternTexture(200);
  a.gameObject().addComponent<IcedEffect>();
  SpriteRenderer& b = square("Bits", 2, 0, 200, {1, 1, 1, 1});
  b.texture = patternTexture(200);
  b.gameObject().addComponent<EightBitEffect>();
  PixelImage img = frame();
  int blueish = 0, twoTone = 0, total = 0;
  // Samples every third pixel of the middle 120 x 120 px of both sprites, whose centres at world x
  // -2 and 2 are pixels 340 and 740. That makes 40 x 40 = 1600 samples and stays clear of the
  // edges.
  for (int y = 900; y < 1020; y += 3)
    for (int x = 0; x < 120; x += 3) {
      auto ice = img.at(340 - 60 + x, y);
      auto bit = img.at(740 - 60 + x, y);
      blueish += ice[2] > ice[0] && ice[2] > 150;
      // A sample between dark and light counts as neither, and a single one fails the test, while
      // ice may miss up to a tenth.
      const bool dark = bit[0] < 40 && bit[1] < 40;
      const bool light = bit[0] > 215 && bit[1] > 215;
      twoTone += dark || light;
      ++total;
    }
  EXPECT_GT(blueish, total * 9 / 10);
  EXPECT_EQ(twoTone, total);
  saveOnFailure(img, "effect_looks");
}

}  // namespace
}  // namespace fp::test
