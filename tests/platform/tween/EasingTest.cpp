/*
 * Checks the easing functions without a game: their end values, their names and a few values in
 * between. A range of 2 to 5 is used for the ends, so an ease that ignored its start or end would
 * show.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/tween/Easing.h"

namespace {

TEST(Easing, EveryEaseStartsAtStartEndsAtEndAndIsNamed) {
  // Walks the enum by number, so it relies on values without gaps and on easeInOutElastic being
  // the last; an ease added after it would go unchecked.
  for (int i = 0; i <= static_cast<int>(fp::EaseType::easeInOutElastic); ++i) {
    const auto e = static_cast<fp::EaseType>(i);
    const auto name = fp::easeName(e);
    EXPECT_NEAR(fp::ease(e, 2.0f, 5.0f, 0.0f), 2.0f, 1e-3f) << name;
    EXPECT_NEAR(fp::ease(e, 2.0f, 5.0f, 1.0f), 5.0f, 1e-3f) << name;
    EXPECT_EQ(fp::easeFromName(name), e) << name;
  }
  EXPECT_EQ(fp::easeFromName("easeOutWobble"), std::nullopt);
}

TEST(Easing, KnownMidpoints) {
  EXPECT_NEAR(fp::ease(fp::EaseType::linear, 0, 10, 0.25f), 2.5f, 1e-5f);
  EXPECT_NEAR(fp::ease(fp::EaseType::easeInQuad, 0, 1, 0.5f), 0.25f, 1e-5f);
  // Halfway, the curve is 1 - 2^-5 = 0.96875.
  EXPECT_NEAR(fp::ease(fp::EaseType::easeOutExpo, 0, 1, 0.5f), 1 - std::pow(2.0f, -5.0f), 1e-5f);
  EXPECT_LT(fp::ease(fp::EaseType::easeInBack, 0, 1, 0.2f), 0.0f) << "back pulls away first";
  // spring at v = 0.5: (sin(0.5π(0.2 + 2.5/8)) 0.5^2.2 + 0.5)(1 + 0.6)
  const float v = 0.5f;
  const float f = (std::sin(v * 3.14159265f * (0.2f + 2.5f * v * v * v)) * std::pow(1 - v, 2.2f) + v) * (1 + 1.2f * (1 - v));
  EXPECT_NEAR(fp::ease(fp::EaseType::spring, 0, 1, v), f, 1e-5f);
}

}  // namespace
