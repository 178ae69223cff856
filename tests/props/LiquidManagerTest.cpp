#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderTexture.h"
#include "props/LiquidManager.h"

namespace fp::test {
namespace {

constexpr int kLiquid = 4;

// The game's liquid pass on a main camera, with a liquid camera that sees only layer 4, over a
// striped main image (so passing through unchanged is a real check).
class LiquidManagerTest : public RenderFixture {
 protected:
  void SetUp() override {
    RenderFixture::SetUp();
    blob_ = linearBlob(100);
    camera->cullingMask = ~(1u << kLiquid);
    for (int i = 0; i < 6; ++i) square("Stripe", -4.0f + i * 1.6f, 0, 80, {0.9f, 0.5f + 0.08f * i, 0.2f, 1});
    GameObject& lc = game->create("Liquid Camera", &camera->gameObject());
    liquidCamera = &lc.addComponent<Camera>();
    liquidCamera->cullingMask = 1u << kLiquid;
    liquidCamera->backgroundColor = {0, 0, 0, 0};
    liquidCamera->setEnabled(false);
  }
  LiquidManager& addPass() {
    auto& pass = camera->gameObject().addComponent<LiquidManager>();
    pass._liquidCamera = liquidCamera;
    return pass;
  }
  // A soft ball 1 unit wide on the liquid layer.
  SpriteRenderer& ball(float x, float y) {
    GameObject& o = game->create("Ball");
    o.setLayer(kLiquid);
    o.transform().setPosition({x, y, 0});
    auto& s = o.addComponent<SpriteRenderer>();
    s.texture = blob_;
    s.color = {0.2f, 0.5f, 1.0f, 1};
    return s;
  }
  // Alpha falls linearly from 1 at the centre to 0 at the rim.
  static std::shared_ptr<Texture> linearBlob(int px) {
    std::vector<std::uint8_t> rgba(static_cast<size_t>(px) * px * 4);
    for (int y = 0; y < px; ++y)
      for (int x = 0; x < px; ++x) {
        const float d = std::hypot((x + 0.5f) / px - 0.5f, (y + 0.5f) / px - 0.5f) * 2.0f;
        const size_t i = (static_cast<size_t>(y) * px + x) * 4;
        rgba[i] = rgba[i + 1] = rgba[i + 2] = 255;
        rgba[i + 3] = static_cast<std::uint8_t>(std::clamp(1.0f - d, 0.0f, 1.0f) * 255);
      }
    return std::shared_ptr<Texture>(Texture::fromPixels(px, px, rgba.data()));
  }
  // The liquid is blue over a black background.
  static bool isLiquid(std::array<std::uint8_t, 4> p) { return p[2] > 120; }
  // Maximal runs of liquid along a row.
  static int liquidRuns(const PixelImage& img, int y) {
    int runs = 0;
    bool in = false;
    for (int x = 0; x < img.width; ++x) {
      const bool l = isLiquid(img.at(x, y));
      runs += l && !in;
      in = l;
    }
    return runs;
  }

  Camera* liquidCamera = nullptr;
  std::shared_ptr<Texture> blob_;
};

// The field keeps as many texels a world unit as a quarter of the design height gives it, so a
// smaller image (a window) does not coarsen the surface.
TEST(LiquidFieldScale, AQuarterAtTheDesignHeightAndAboveMoreBelowItAtMostTheWhole) {
  const struct {
    int height;
    float scale;
  } cases[] = {{1920, 0.25f}, {3840, 0.25f}, {960, 0.5f}, {1280, 0.375f},
               {480, 1.0f},   {100, 1.0f},   {0, 1.0f},   {-5, 1.0f}};
  for (const auto& c : cases) EXPECT_FLOAT_EQ(LiquidManager::fieldScale(c.height), c.scale) << c.height;
}

TEST_F(LiquidManagerTest, WithNoBallsTheMainImagePassesThroughUnchanged) {
  const PixelImage plain = frame();
  addPass();
  const PixelImage composited = frame();
  EXPECT_EQ(differingPixels(plain, composited, 0, 0, 1080, 1920, 0), 0);
  EXPECT_EQ(RenderTexture::temporaryInUse(), 0);
  saveOnFailure(composited, "liquid_passthrough");
}

TEST_F(LiquidManagerTest, TwoTouchingBallsMakeOneUnbrokenSpan) {
  addPass();
  // The midpoint is 0.35 units from each centre: alpha 0.3 from one ball, below the threshold,
  // 1 - 0.7^2 = 0.51 from both.
  ball(-0.35f, 3);
  const PixelImage one = frame();
  EXPECT_TRUE(isLiquid(one.at(540 - 35, 660))) << "a ball's own centre is liquid";
  EXPECT_FALSE(isLiquid(one.at(540, 660))) << "one ball alone does not reach the midpoint";
  ball(0.35f, 3);
  const PixelImage two = frame();
  int gaps = 0;
  for (int x = 540 - 35; x <= 540 + 35; ++x) gaps += !isLiquid(two.at(x, 660));
  EXPECT_EQ(gaps, 0) << "the surface runs unbroken from one centre to the other";
  EXPECT_EQ(liquidRuns(two, 660), 1) << "one span across both balls";
  // Far from the balls the main image is untouched.
  const PixelImage plainAfter = frame();
  EXPECT_EQ(colorDistance(two.at(540, 960), plainAfter.at(540, 960)), 0);
  saveOnFailure(two, "liquid_merge");
}

TEST_F(LiquidManagerTest, TheSurfaceHasACleanEdge) {
  addPass();
  ball(0, 3);
  const PixelImage img = frame();
  // Across the edge, liquid turns into background within a few pixels.
  int first = -1, last = -1;
  for (int x = 540; x < 600; ++x) {
    const auto p = img.at(x, 660);
    const bool bg = colorDistance(p, {0, 0, 0, 255}) <= 2;
    if (!isLiquid(p) && first < 0) first = x;
    if (bg) {
      last = x;
      break;
    }
  }
  ASSERT_GT(first, 0);
  ASSERT_GT(last, 0);
  EXPECT_LE(last - first, 4);
  saveOnFailure(img, "liquid_edge");
}

class Idle : public Component {};

// With a component beside the pass, the first frame composites a pooled copy of the image through
// the material; once that component is seen to do nothing, the surface is blended over the image
// in place. Both must show the same surface (a pixel blended twice would not).
TEST_F(LiquidManagerTest, BlendedInPlaceTheSurfaceIsTheCompositedOne) {
  addPass();
  // A diagonal stream: each row of cells has its own run, so the regions meet inside the liquid.
  for (int i = 0; i < 16; ++i) ball(-3.0f + 0.4f * i, -3.0f + 0.5f * i);
  camera->gameObject().addComponent<Idle>();
  const PixelImage composited = frame();
  const PixelImage blended = frame();
  EXPECT_GT(liquidRuns(blended, 960), 0);
  EXPECT_EQ(differingPixels(composited, blended, 0, 0, 1080, 1920, 2), 0);
  saveOnFailure(blended, "liquid_in_place");
}

// The surface is drawn only over the cells the liquid camera drew on: it must lose no pixel of
// the surface drawn over the whole screen (a live particle on the liquid layer, see-through,
// marks every cell). Hard-edged pictures put the surface's edge at their quads' edges, the
// worst case for the filter's reach; they stand at offsets across a cell.
TEST_F(LiquidManagerTest, TheSurfaceOverTheDrawnCellsIsTheWholeScreensSurface) {
  addPass();
  std::shared_ptr<Texture> hard = flatTexture(32, {1, 1, 1, 1});
  for (int i = 0; i < 12; ++i) {
    ball(-4.5f + 0.8f * i, 2.0f + 0.037f * i).texture = hard;
    ball(-4.3f + 0.8f * i + 0.013f * i, -2.0f - 0.051f * i);
  }
  const PixelImage regions = frame();
  GameObject& o = game->create("Everywhere");
  o.setLayer(kLiquid);
  auto& p = o.addComponent<ParticleSystem>();
  p.playOnAwake = false;
  p.startColor = p.endColor = {1, 1, 1, 0};
  p.startLifetime = 100;
  p.Emit(1);
  ASSERT_EQ(p.particleCount(), 1);
  const PixelImage whole = frame();
  EXPECT_GT(liquidRuns(regions, 960 - 200), 0);
  EXPECT_EQ(differingPixels(regions, whole, 0, 0, 1080, 1920, 1), 0);
  saveOnFailure(regions, "liquid_regions");
}

// The pass once held its liquid camera by a plain pointer: a liquid camera destroyed before it
// was drawn from freed memory.
TEST_F(LiquidManagerTest, ADestroyedLiquidCameraIsNeverDrawnAndTheImagePassesThrough) {
  const PixelImage plain = frame();
  LiquidManager& pass = addPass();
  ball(0, 3);
  game->engine().destroy(liquidCamera->gameObject());
  game->frames(1);
  EXPECT_EQ(pass._liquidCamera.get(), nullptr);
  const PixelImage after = frame();
  EXPECT_EQ(differingPixels(plain, after, 0, 0, 1080, 1920, 0), 0);
  EXPECT_EQ(RenderTexture::temporaryInUse(), 0);
}

// A stream of balls falling apart from one another, with and without streaks: the streaks join
// them into one surface down the stream, trailing above each ball; a ball at rest draws no
// streak. (That they move nothing is shown by the drawn and the bare runs of a pouring level
// ending in the same state: tests/app/DeterminismTest.cpp.)
TEST_F(LiquidManagerTest, StreaksJoinAFallingStreamIntoOneSurface) {
  installPhysics(game->engine());
  Physics2D::setGravity({0, 0});
  struct Seen {
    int runsDown = 0;
  };
  auto pour = [&](bool streaks) -> Seen {
    LiquidManager& pass = addPass();
    pass.streaks = streaks;
    std::vector<GameObject*> falling;
    for (int i = 0; i < 6; ++i) {
      SpriteRenderer& s = ball(0, 4.0f - 1.0f * i);
      s.transform().setLocalScale(glm::vec3(0.5f));
      s.gameObject().addComponent<Rigidbody2D>().gravityScale = 0;
      s.gameObject().addComponent<CircleCollider2D>().radius = 0.2f;
      falling.push_back(&s.gameObject());
    }
    SpriteRenderer& still = ball(4, 0);
    still.gameObject().addComponent<Rigidbody2D>().bodyType = BodyType2D::Static;
    game->frames(1);
    for (GameObject* b : falling) b->getComponent<Rigidbody2D>()->setVelocity({0, -12});
    game->frames(3);
    Seen seen;
    const PixelImage img = frame();
    saveOnFailure(img, streaks ? "liquid_streaks" : "liquid_no_streaks");
    bool in = false;
    for (int y = 200; y < 1720; ++y) {
      const bool l = isLiquid(img.at(540, y));
      seen.runsDown += l && !in;
      in = l;
    }
    for (GameObject* b : falling) {
      if (streaks) {
        if (b->childCount() != 1) {
          ADD_FAILURE() << "a falling ball with " << b->childCount() << " children";
          continue;
        }
        GameObject* streak = b->child(0);
        EXPECT_NE(streak->getComponent<LiquidStreak>(), nullptr);
        EXPECT_TRUE(streak->activeSelf());
        EXPECT_GT(streak->transform().position().y, b->transform().position().y) << "it trails behind";
        EXPECT_GT(streak->transform().localScale().y, 1.5f);
      } else {
        EXPECT_EQ(b->childCount(), 0u);
      }
    }
    EXPECT_EQ(still.gameObject().childCount(), 0u) << "a ball at rest draws as it is";
    return seen;
  };
  const Seen dots = pour(false);
  for (GameObject* o : game->engine().roots())
    if (o->name() == "Ball") game->engine().destroy(*o);
  game->engine().destroy(*camera->gameObject().getComponent<LiquidManager>());
  game->frames(1);
  const Seen stream = pour(true);
  EXPECT_EQ(dots.runsDown, 6) << "apart, the balls draw as dots";
  EXPECT_EQ(stream.runsDown, 1) << "with streaks, one stream";
}

}  // namespace
}  // namespace fp::test
