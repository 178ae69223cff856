#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>
#include <vector>

#include "RenderFixture.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/SpriteMask.h"

namespace fp::test {
namespace {

class FrameCostTest : public RenderFixture {
 protected:
  // The picture the frames drawn in parts left is the whole frame drawn again, pixel for pixel.
  void expectShownIsWhole(const std::string& name) {
    const PixelImage shown = render->shownPixels();
    const PixelImage whole = render->readPixels();
    EXPECT_EQ(differingPixels(shown, whole, 0, 0, whole.width, whole.height, 0), 0);
    saveOnFailure(shown, name);
  }
};

// A picture `w` x `h` in one colour whose lowest `clearRows` rows are see-through.
std::shared_ptr<Texture> banded(int w, int h, int clearRows, Color c) {
  std::vector<std::uint8_t> rgba(static_cast<size_t>(w) * h * 4);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const size_t i = (static_cast<size_t>(y) * w + x) * 4;
      const bool clear = y >= h - clearRows;
      rgba[i] = static_cast<std::uint8_t>(c.r * 255);
      rgba[i + 1] = static_cast<std::uint8_t>(c.g * 255);
      rgba[i + 2] = static_cast<std::uint8_t>(c.b * 255);
      rgba[i + 3] = clear ? 0 : 255;
    }
  return std::shared_ptr<Texture>(Texture::fromPixels(w, h, rgba.data()));
}

// The world behind a full-screen opaque UI picture is not drawn at all, and the picture is the
// same as when it is: the cover and what lies over it, and the world wherever the cover lets it
// through (a see-through tint, the transparent rows of a picture on the screen).
TEST_F(FrameCostTest, WhatAnOpaqueFullScreenPictureHidesIsNotDrawn) {
  square("Red", 0, 0, 100, {1, 0, 0, 1});
  const auto blue = flatTexture(8, {0, 0, 1, 1});
  const auto band = banded(8, 100, 10, {0, 0, 1, 1});  // the lowest tenth see-through
  struct Case {
    const char* name;
    const Texture* texture;
    glm::vec4 rect;
    float alpha;
    bool worldDrawn;
    std::array<std::uint8_t, 4> centre;  // the pixel over the red square
  };
  const Case cases[] = {
      {"opaque, the whole screen", blue.get(), {0, 0, 1080, 1920}, 1.0f, false, {0, 0, 255, 255}},
      {"opaque, larger than the screen", blue.get(), {-50, -80, 1200, 2100}, 1.0f, false, {0, 0, 255, 255}},
      {"opaque, one pixel short", blue.get(), {1, 0, 1079, 1920}, 1.0f, true, {0, 0, 255, 255}},
      {"half see-through", blue.get(), {0, 0, 1080, 1920}, 0.5f, true, {128, 0, 128, 255}},
      // The clear rows fall below the screen: what shows is opaque.
      {"see-through rows off the screen", band.get(), {0, 0, 1080, 2400}, 1.0f, false, {0, 0, 255, 255}},
      // The clear rows are the screen's lowest 192 px: the world is drawn (the centre is covered).
      {"see-through rows on the screen", band.get(), {0, 0, 1080, 1920}, 1.0f, true, {0, 0, 255, 255}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int id = render->addUiLayer([&](UiDrawList& ui) {
      ui.drawScreenQuad(c.texture, c.rect, {1, 1, 1, c.alpha});
      ui.drawScreenQuad(nullptr, {500, 500, 20, 20}, {0, 1, 0, 1});  // over the cover
    });
    const PixelImage img = frame();
    EXPECT_EQ(render->stats().cameras, c.worldDrawn ? 1 : 0);
    EXPECT_LE(colorDistance(img.at(540, 960), c.centre), 2);
    EXPECT_EQ(colorDistance(img.at(510, 510), {0, 255, 0, 255}), 0);
    if (c.texture == band.get() && c.worldDrawn) {
      EXPECT_EQ(colorDistance(img.at(540, 1900), {0, 0, 0, 255}), 0);
    }
    saveOnFailure(img, "cover");
    render->removeUiLayer(id);
  }
}

// With skipping on, a frame whose sprites, cameras and UI are those of the last one is neither
// drawn nor presented; any change among them draws again.
TEST_F(FrameCostTest, AFrameLikeTheLastIsNotDrawnAndAnyChangeDrawsAgain) {
  render->setSkipUnchanged(true);
  SpriteRenderer& red = square("Red", 0, 0, 100, {1, 0, 0, 1});
  Color tint{1, 1, 1, 1};
  glm::vec4 rect{100, 100, 50, 50};
  render->addUiLayer([&](UiDrawList& ui) { ui.drawScreenQuad(nullptr, rect, tint); });
  game->frames(1);
  EXPECT_FALSE(render->stats().unchanged);
  game->frames(1);
  EXPECT_TRUE(render->stats().unchanged);
  EXPECT_EQ(render->stats().drawCalls, 0);

  struct Change {
    const char* name;
    std::function<void()> apply;
  };
  const Change changes[] = {
      {"a sprite's colour", [&] { red.color = {0, 1, 0, 1}; }},
      {"a sprite moves", [&] { red.transform().setPosition({0.5f, 0, 0}); }},
      {"a sprite is hidden", [&] { red.gameObject().setActive(false); }},
      {"a sprite shows again", [&] { red.gameObject().setActive(true); }},
      {"the camera moves", [&] { camera->transform().setPosition({0.1f, 0, -10}); }},
      {"the background", [&] { camera->backgroundColor = {0.2f, 0, 0, 1}; }},
      {"a UI quad's tint", [&] { tint = {1, 1, 0, 1}; }},
      {"a UI quad moves", [&] { rect.x = 300; }},
      {"another picture", [&] { red.texture = flatTexture(100, {1, 1, 1, 1}); }},
      {"nothing, but the window asks", [&] { render->redrawNext(); }},
  };
  for (const Change& c : changes) {
    SCOPED_TRACE(c.name);
    c.apply();
    game->frames(1);
    EXPECT_FALSE(render->stats().unchanged);
    game->frames(1);
    EXPECT_TRUE(render->stats().unchanged);
  }
  // A screenshot draws whatever the digest: the square moved, green, on a dark red ground.
  const PixelImage img = frame();
  EXPECT_EQ(colorDistance(img.at(540 + 50 - 10, 960), {0, 255, 0, 255}), 0);
  EXPECT_LE(colorDistance(img.at(20, 960), {51, 0, 0, 255}), 1);
  EXPECT_EQ(colorDistance(img.at(310, 110), {255, 255, 0, 255}), 0);
  saveOnFailure(img, "unchanged");
}

// A frame draws again only the boxes that changed, and the picture it leaves is the one a whole
// redraw makes, pixel for pixel: sprites, a mask, particles, UI quads moving out from under a
// panel. A change wholly under an opaque picture draws nothing; under its see-through corner it
// draws.
TEST_F(FrameCostTest, APictureRedrawnInPartsIsTheWholePicture) {
  render->setSkipUnchanged(true);
  square("Ground", 0, 0, 900, {0.2f, 0.3f, 0.4f, 1});
  SpriteRenderer& red = square("Red", -2, 3, 60, {1, 0, 0, 1});
  SpriteRenderer& seen = square("Masked", 2, -3, 200, {0, 1, 0, 1});
  seen.maskInteraction = SpriteMaskInteraction::VisibleInsideMask;
  GameObject& maskObject = game->create("Mask");
  maskObject.transform().setPosition({2, -3, 0});
  auto& mask = maskObject.addComponent<SpriteMask>();
  mask.texture = discTexture(100);
  GameObject& snow = game->create("Snow");
  snow.transform().setPosition({0, 6, 0});
  auto& flakes = snow.addComponent<ParticleSystem>();
  flakes.texture = flatTexture(8, {1, 1, 1, 1});
  flakes.playOnAwake = false;
  flakes.emissionRate = 0;

  const auto panelPicture = discTexture(64);  // opaque in the middle, see-through corners
  const glm::vec4 panel{200, 600, 680, 680};
  glm::vec4 hidden{500, 900, 40, 40};  // under the panel's opaque middle
  Color hiddenTint{1, 1, 0, 1};
  glm::vec4 slider{100, 1500, 80, 80};
  render->addUiLayer([&](UiDrawList& ui) {
    ui.drawScreenQuad(nullptr, hidden, hiddenTint);
    ui.drawScreenQuad(nullptr, slider, {0, 1, 1, 0.5f});
    ui.drawScreenQuad(panelPicture.get(), panel, {1, 1, 1, 1});
  });

  struct Change {
    const char* name;
    std::function<void()> apply;
    bool drawsNothing = false;
  };
  const Change changes[] = {
      {"a quad under the panel's opaque middle changes colour", [&] { hiddenTint = {0, 0, 1, 1}; }, true},
      {"a sprite moves", [&] { red.transform().setPosition({-1.5f, 3.2f, 0}); }},
      {"a sprite is hidden", [&] { red.gameObject().setActive(false); }},
      {"the mask moves over its sprite", [&] { maskObject.transform().setPosition({2.3f, -2.8f, 0}); }},
      {"a see-through quad slides", [&] { slider.x += 37.5f; }},
      {"a quad comes out from under the panel", [&] { hidden = {150, 580, 40, 40}; }},
      {"a quad under the panel's corner", [&] { hiddenTint = {1, 0, 1, 1}; }},
      {"particles fly", [&] { flakes.Emit(30); }},
  };
  for (const Change& c : changes) {
    SCOPED_TRACE(c.name);
    game->frames(2);  // the first frame after a screenshot draws whole
    c.apply();
    game->frames(1);
    if (c.drawsNothing) {
      EXPECT_TRUE(render->stats().unchanged);
    } else {
      EXPECT_FALSE(render->stats().unchanged);
      EXPECT_GT(render->stats().redrawn, 0.0);
      EXPECT_LT(render->stats().redrawn, 0.5);
    }
    const PixelImage shown = render->shownPixels();
    const PixelImage whole = render->readPixels();
    EXPECT_EQ(differingPixels(shown, whole, 0, 0, whole.width, whole.height, 0), 0);
    saveOnFailure(shown, "parts");
  }
}

// A panel whose picture has a plain middle, moved a little, redraws only its rim: inside, the old
// and the new place paint the same colour. The picture left is still the whole frame's, whatever
// lies under and over the panel; a change of its tint or picture redraws it whole.
TEST_F(FrameCostTest, APlainPanelMovedALittleRedrawsOnlyItsRim) {
  render->setSkipUnchanged(true);
  camera->gameObject().setActive(false);
  // 400 x 300: a rim 40 texels wide of stripes, the middle one colour.
  constexpr int kW = 400, kH = 300, kRim = 40;
  auto picture = [&](std::uint8_t shade) {
    std::vector<std::uint8_t> rgba(static_cast<size_t>(kW) * kH * 4);
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) {
        const bool rim = x < kRim || y < kRim || x >= kW - kRim || y >= kH - kRim;
        std::uint8_t* p = &rgba[(static_cast<size_t>(y) * kW + x) * 4];
        p[0] = rim ? static_cast<std::uint8_t>((x * 7 + y * 3) % 256) : shade;
        p[1] = rim ? static_cast<std::uint8_t>((x + y) % 200) : 90;
        p[2] = 200;
        p[3] = rim && (x + y) % 5 == 0 ? 128 : 255;
      }
    return std::shared_ptr<Texture>(Texture::fromPixels(kW, kH, rgba.data()));
  };
  std::vector<std::uint8_t> stripes(64 * 64 * 4);
  for (size_t i = 0; i < stripes.size(); i += 4) {
    stripes[i] = static_cast<std::uint8_t>(i * 5 % 256);
    stripes[i + 1] = 40;
    stripes[i + 2] = static_cast<std::uint8_t>(i % 256);
    stripes[i + 3] = 255;
  }
  const auto ground = std::shared_ptr<Texture>(Texture::fromPixels(64, 64, stripes.data()));
  const auto plain = picture(150), other = picture(30);
  const Texture* shown = plain.get();
  glm::vec4 panel{300, 700, kW, kH};
  Color tint{1, 1, 1, 1};
  render->addUiLayer([&](UiDrawList& ui) {
    ui.drawScreenQuad(ground.get(), {0, 0, 1080, 1920});
    ui.drawScreenQuad(shown, panel, tint);
    ui.drawScreenQuad(nullptr, {380, 780, 200, 100}, {1, 1, 1, 0.4f});  // a label over the middle
  });
  const double panelShare = (kW + 4.0) * (kH + 4.0) / (1080.0 * 1920.0);
  struct Change {
    const char* name;
    std::function<void()> apply;
    bool onlyRim;
  };
  const Change changes[] = {
      {"a third of a pixel down", [&] { panel.y += 0.33f; }, true},
      {"two and a half pixels left", [&] { panel.x -= 2.5f; }, true},
      {"a little larger", [&] { panel.z += 3.0f; panel.w += 2.0f; }, true},
      {"another tint", [&] { tint = {1, 0.8f, 0.8f, 1}; }, false},
      {"another picture", [&] { shown = other.get(); }, false},
      {"moved over the screen's edge", [&] { panel.x = -150; }, false},
  };
  for (const Change& c : changes) {
    SCOPED_TRACE(c.name);
    game->frames(2);  // the first frame after a screenshot draws whole
    c.apply();
    game->frames(1);
    EXPECT_FALSE(render->stats().unchanged);
    if (c.onlyRim)
      EXPECT_LT(render->stats().redrawn, 0.7 * panelShare);
    else
      EXPECT_GT(render->stats().redrawn, 0.9 * panelShare);
    expectShownIsWhole("rim");
  }
}

// A quad moving over an opaque panel and past its edge: the part of its box over the panel is
// drawn from the panel on, with nothing under the panel drawn there; the picture stays whole.
TEST_F(FrameCostTest, WhatAnOpaquePanelHidesInAChangedBoxIsNotDrawn) {
  render->setSkipUnchanged(true);
  square("Ground", 0, 0, 1200, {0.2f, 0.3f, 0.4f, 1});
  const auto opaque = flatTexture(64, {0.9f, 0.6f, 0.1f, 1});
  glm::vec4 mover{300, 700, 500, 500};
  render->addUiLayer([&](UiDrawList& ui) {
    ui.drawScreenQuad(nullptr, {0, 0, 1080, 1920}, {0, 0, 0, 0.3f});  // a dimmer over the world
    ui.drawScreenQuad(opaque.get(), {250, 650, 600, 600});
    ui.drawScreenQuad(nullptr, mover, {0.2f, 0.9f, 0.3f, 0.5f});
  });
  for (const float dx : {3.5f, 60.0f, 120.0f}) {
    SCOPED_TRACE(dx);
    game->frames(2);  // the first frame after a screenshot draws whole
    mover.x += dx;
    game->frames(1);
    const RenderStats& s = render->stats();
    ASSERT_FALSE(s.unchanged);
    // Layers per redrawn pixel: the ground, the dimmer, the panel and the mover where nothing is
    // left out (about 3.5); the ground and the dimmer under the panel are.
    const double redrawnPixels = s.redrawn * 1080.0 * 1920.0;
    EXPECT_LT(static_cast<double>(s.pixels), 2.7 * redrawnPixels);
    expectShownIsWhole("opaque-split");
  }
}

// Where a picture is see-through its quad draws nothing: a turning picture whose upper half is
// see-through redraws about the box of its lower half, and one see-through everywhere nothing;
// the picture stays the whole frame's.
TEST_F(FrameCostTest, TheSeeThroughPartOfAMovingPictureIsNotRedrawn) {
  render->setSkipUnchanged(true);
  square("Ground", 0, 0, 1200, {0.2f, 0.3f, 0.4f, 1});
  constexpr int kSide = 200;
  auto picture = [&](bool lowerHalf) {
    std::vector<std::uint8_t> rgba(static_cast<size_t>(kSide) * kSide * 4);
    for (int y = 0; y < kSide; ++y)
      for (int x = 0; x < kSide; ++x) {
        std::uint8_t* p = &rgba[(static_cast<size_t>(y) * kSide + x) * 4];
        p[0] = static_cast<std::uint8_t>(x * 5);
        p[1] = static_cast<std::uint8_t>(y * 3);
        p[2] = 120;
        p[3] = lowerHalf && y >= kSide / 2 ? 255 : 0;
      }
    return std::shared_ptr<Texture>(Texture::fromPixels(kSide, kSide, rgba.data()));
  };
  const auto half = picture(true), none = picture(false);
  const Texture* shown = half.get();
  float turn = 0;
  glm::vec4 rect{340, 760, 400, 400};
  render->addUiLayer([&](UiDrawList& ui) { ui.drawScreenQuad(shown, rect, {1, 1, 1, 1}, {0, 0, 1, 1}, turn); });
  const double wholeBox = 420.0 * 420.0 / (1080.0 * 1920.0);
  for (const float degrees : {2.0f, 7.0f, -4.0f}) {
    SCOPED_TRACE(degrees);
    game->frames(2);  // the first frame after a screenshot draws whole
    turn = degrees;
    game->frames(1);
    ASSERT_FALSE(render->stats().unchanged);
    EXPECT_LT(render->stats().redrawn, 0.75 * wholeBox);
    expectShownIsWhole("see-through");
  }
  shown = none.get();
  game->frames(2);
  rect.x += 30;
  game->frames(1);
  EXPECT_TRUE(render->stats().unchanged);
}

// Headless, a frame is handed to the driver unfinished and the next frame waits for it: what is
// read after a frame is that frame whole, never a part of it or the one before.
TEST_F(FrameCostTest, AFrameHandedOverUnfinishedIsWholeWhenRead) {
  std::vector<SpriteRenderer*> discs;
  for (int i = 0; i < 600; ++i)  // enough small quads that finishing them takes a while
    discs.push_back(&square("Disc", -5.0f + 0.4f * static_cast<float>(i % 25), -9.0f + 0.75f * static_cast<float>(i / 25), 16,
                            {1, 0, 0, 1}));
  const Color colours[] = {{0, 1, 0, 1}, {0, 0, 1, 1}, {1, 1, 0, 1}};
  for (const Color& c : colours) {
    for (SpriteRenderer* d : discs) d->color = c;
    game->frames(1);
    const PixelImage shown = render->shownPixels();
    const std::array<std::uint8_t, 4> want{static_cast<std::uint8_t>(c.r * 255), static_cast<std::uint8_t>(c.g * 255),
                                           static_cast<std::uint8_t>(c.b * 255), 255};
    int wrong = 0;
    for (int i = 0; i < 600; ++i) {
      const int x = 40 + 40 * (i % 25), y = 960 + 900 - 75 * (i / 25);  // each quad's centre pixel
      wrong += colorDistance(shown.at(x, y), want) == 0 ? 0 : 1;
    }
    EXPECT_EQ(wrong, 0);
    saveOnFailure(shown, "handed_over");
  }
}

TEST_F(FrameCostTest, TextureMemoryCountsEveryLiveTexture) {
  const std::size_t before = Texture::gpuMemory();
  {
    const auto a = flatTexture(64, {1, 1, 1, 1});
    EXPECT_EQ(Texture::gpuMemory(), before + 64 * 64 * 4);
    RenderTexture target(100, 50);
    EXPECT_EQ(Texture::gpuMemory(), before + 64 * 64 * 4 + 100 * 50 * 4);
  }
  EXPECT_EQ(Texture::gpuMemory(), before);
}

}  // namespace
}  // namespace fp::test

namespace fp::test {
namespace {

using PrefetchTest = RenderFixture;

// Waits (at most 10 s) until the background reader has made textures of `count` pictures.
int uploadWithin(int count) {
  int made = 0;
  for (int i = 0; i < 1000 && made < count; ++i) {
    made += Texture::uploadPrefetched(100.0);
    if (made < count) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return made;
}

// A prefetched picture becomes a texture before anything asks for it; asking then reads no file,
// and the texture draws as a loaded one does. A picture that cannot be read still ends as the
// magenta stand-in, whichever way it was asked for.
TEST_F(PrefetchTest, APrefetchedPictureIsReadyBeforeItIsAskedFor) {
  Texture::prefetch("sprites/square.svg");
  Texture::prefetch("sprites/no-such-picture.svg");
  Texture::prefetch("sprites/square.svg");  // once is enough
  ASSERT_EQ(uploadWithin(2), 2);
  const long long reads = Texture::fileLoads().count;
  const std::shared_ptr<Texture> square = Texture::load("sprites/square.svg");
  const std::shared_ptr<Texture> missing = Texture::load("sprites/no-such-picture.svg");
  EXPECT_EQ(Texture::fileLoads().count, reads);
  EXPECT_EQ(square->width(), 16);
  EXPECT_EQ(missing->width(), 1);

  GameObject& o = game->create("Square");
  auto& s = o.addComponent<SpriteRenderer>();
  s.sprite = "sprites/square.svg";
  s.color = {0, 1, 0, 1};
  const PixelImage img = frame();
  EXPECT_EQ(colorDistance(img.at(540, 960), {0, 255, 0, 255}), 0);
  EXPECT_EQ(colorDistance(img.at(540 + 12, 960), {0, 0, 0, 255}), 0);  // 16 px wide
  saveOnFailure(img, "prefetched");
}

// A frame whose sprite's picture is still being read in the background is held (nothing drawn,
// no file read on the frame's thread), and the first frame drawn shows the picture itself.
TEST_F(PrefetchTest, AFrameWaitsForNoPictureItIsHeldUntilTheyAreRead) {
  render->setHoldForPictures(true);
  const long long reads = Texture::fileLoads().count;
  GameObject& o = game->create("Backdrop");
  o.setActive(false);
  o.addComponent<SpriteRenderer>().sprite = "sprites/ui/bg_menu.svg";
  o.setActive(true);  // its picture starts being read as it shows
  int held = 0;
  for (int i = 0; i < 200; ++i) {
    game->frames(1);
    if (!render->stats().held) break;
    ++held;
    EXPECT_EQ(render->stats().drawCalls, 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_GT(held, 0) << "a large picture is read in less time than one frame takes to start";
  EXPECT_FALSE(render->stats().held);
  EXPECT_GT(render->stats().drawCalls, 0);
  EXPECT_LE(Texture::fileLoads().count - reads, 1);  // taken decoded from the reader, if not made before
  const PixelImage img = render->shownPixels();
  EXPECT_GT(colorDistance(img.at(540, 960), {0, 0, 0, 255}), 10) << "the picture, not the stand-in";
  saveOnFailure(img, "held");
}

// A picture asked for while it is still waiting its turn or being read is taken from the
// reader (or read by the one asking, and dropped from the reader's queue): never left over for
// a second texture of it.
TEST_F(PrefetchTest, AskingForAPictureStillBeingReadLeavesNothingOver) {
  const char* names[] = {"sprites/ui/bg_menu.svg", "sprites/ui/screen_cover.svg", "sprites/ui/panel_lc.svg"};
  for (const char* n : names) Texture::prefetch(n);
  for (const char* n : names) EXPECT_GT(Texture::load(n)->width(), 100);
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_EQ(Texture::uploadPrefetched(100.0), 0);
}

}  // namespace
}  // namespace fp::test
