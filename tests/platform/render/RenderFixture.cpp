/*
 * Sets up the renderer, camera and sprites for the pixel tests and supplies the measures they
 * compare frames with. A game is built before each test and dropped after it; sprites made in
 * between live in its scene, and reading a frame shows their current state.
 */
#include "RenderFixture.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace fp::test {

void RenderFixture::SetUp() {
  game = std::make_unique<TestGame>();
  try {
    render = &game->engine().addSystem<RenderSystem>(game->engine(), RenderOptions{.headless = true, .vsync = false});
  } catch (const std::exception& e) {
    // A fatal failure here leaves the setup early, and GoogleTest then skips the test body, so no
    // test meets the null camera.
    FAIL() << "the headless GL renderer does not start (SDL_VIDEODRIVER=offscreen): " << e.what();
  }
  GameObject& cam = game->create("Main Camera");
  cam.setTag("MainCamera");
  cam.transform().setPosition({0, 0, -10});
  camera = &cam.addComponent<Camera>();
  camera->backgroundColor = {0, 0, 0, 1};
}

// Ends the game and what it owns; the renderer and camera pointers are not valid after this.
void RenderFixture::TearDown() { game.reset(); }

std::shared_ptr<Texture> RenderFixture::flatTexture(int px, Color c) {
  std::vector<std::uint8_t> rgba(static_cast<size_t>(px) * px * 4);
  for (size_t i = 0; i < rgba.size(); i += 4) {
    // Channels must lie in 0 to 1. The cast cuts the fraction off: 0.25 gives 63.75, stored as 63.
    rgba[i] = static_cast<std::uint8_t>(c.r * 255);
    rgba[i + 1] = static_cast<std::uint8_t>(c.g * 255);
    rgba[i + 2] = static_cast<std::uint8_t>(c.b * 255);
    rgba[i + 3] = static_cast<std::uint8_t>(c.a * 255);
  }
  return std::shared_ptr<Texture>(Texture::fromPixels(px, px, rgba.data()));
}

std::shared_ptr<Texture> RenderFixture::discTexture(int px) {
  std::vector<std::uint8_t> rgba(static_cast<size_t>(px) * px * 4);
  for (int y = 0; y < px; ++y)
    for (int x = 0; x < px; ++x) {
      // Distance of the pixel's centre from the middle, as a share of the picture's size, so the
      // shape is the same at every size.
      const float d = std::hypot((x + 0.5f) / px - 0.5f, (y + 0.5f) / px - 0.5f);
      // Alpha is 1 up to distance 0.35, 0.5 at 0.425 and 0 from 0.5 on; the clamp also covers the
      // corners, at about 0.7.
      const float a = std::clamp((0.5f - d) / 0.15f, 0.0f, 1.0f);
      const size_t i = (static_cast<size_t>(y) * px + x) * 4;
      rgba[i] = rgba[i + 1] = rgba[i + 2] = 255;
      rgba[i + 3] = static_cast<std::uint8_t>(a * 255);
    }
  return std::shared_ptr<Texture>(Texture::fromPixels(px, px, rgba.data()));
}

SpriteRenderer& RenderFixture::square(const std::string& name, float x, float y, int px, Color color) {
  GameObject& o = game->create(name);
  o.transform().setPosition({x, y, 0});
  auto& s = o.addComponent<SpriteRenderer>();
  // The texture is white and the colour comes from the tint, so a test can swap the texture and
  // keep the tint.
  s.texture = flatTexture(px, {1, 1, 1, 1});
  s.color = color;
  return s;
}

PixelImage RenderFixture::frame() { return render->readPixels(); }

void RenderFixture::saveOnFailure(const PixelImage& img, const std::string& name) {
  // Looks at the whole test so far, so an earlier failed check also saves the frame.
  if (!::testing::Test::HasFailure()) return;
  const char* dir = std::getenv("FP_TEST_OUTPUT");
  const std::string path = std::string(dir ? dir : "/tmp") + "/fp_render_" + name + ".png";
  img.writePng(path);
  std::fprintf(stderr, "frame written to %s\n", path.c_str());
}

int colorDistance(std::array<std::uint8_t, 4> a, std::array<std::uint8_t, 4> b) {
  int d = 0;
  // Alpha counts like the colours: (0, 255, 0, 255) against (0, 250, 3, 255) gives 5.
  for (int i = 0; i < 4; ++i) d = std::max(d, std::abs(int(a[i]) - int(b[i])));
  return d;
}

// A pixel that differs by exactly the tolerance counts as equal. The region is not clipped here,
// so it must lie inside both images.
int differingPixels(const PixelImage& a, const PixelImage& b, int x0, int y0, int w, int h, int tolerance) {
  int n = 0;
  for (int y = y0; y < y0 + h; ++y)
    for (int x = x0; x < x0 + w; ++x)
      if (colorDistance(a.at(x, y), b.at(x, y)) > tolerance) ++n;
  return n;
}

}  // namespace fp::test
