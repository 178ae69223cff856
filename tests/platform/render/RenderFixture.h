#pragma once
// A headless GL renderer over a TestGame, with a main camera at the origin: 1080x1920 pixels,
// 100 px per world unit, so world (0, 0) is the centre pixel (540, 960).
//
// The pixel tests need the offscreen driver; when it cannot start they fail (CI runs them
// headless, and a silent skip would hide a broken renderer).

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "TestGame.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"
#include "platform/scene/Camera.h"

namespace fp::test {

class RenderFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A sprite of a square picture of `px` pixels in one colour, at world (x, y).
  SpriteRenderer& square(const std::string& name, float x, float y, int px, Color color);
  // A square picture with a soft round alpha (1 inside radius 0.35 of its size, 0 past 0.5).
  static std::shared_ptr<Texture> discTexture(int px);
  static std::shared_ptr<Texture> flatTexture(int px, Color color);

  PixelImage frame();
  // Writes the frame as a PNG under the test's temp dir's parent when a test has failed.
  void saveOnFailure(const PixelImage& img, const std::string& name);

  std::unique_ptr<TestGame> game;
  RenderSystem* render = nullptr;
  Camera* camera = nullptr;
};

// Distance between two pixels' colours, the largest channel difference.
int colorDistance(std::array<std::uint8_t, 4> a, std::array<std::uint8_t, 4> b);
// Pixels of a region that differ between two images by more than `tolerance`.
int differingPixels(const PixelImage& a, const PixelImage& b, int x0, int y0, int w, int h, int tolerance = 8);

}  // namespace fp::test
