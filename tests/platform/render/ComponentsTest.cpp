// Render components without pixels: the null backend, or no renderer at all.
#include <gtest/gtest.h>

#include "TestGame.h"
#include "platform/render/AnimationCurve.h"
#include "platform/render/Animator.h"
#include "platform/render/CameraFollow.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"

namespace fp::test {
namespace {

TEST(AnimationCurveTest, InterpolatesHoldsAndLoops) {
  // The keys are passed out of time order, so the values below hold if the curve orders them by
  // time: 0 at 0, 10 at 1, 0 at 2. Time 0.5 is halfway up and gives 5; times -1 and 3 lie outside
  // the keys and hold the first and last value.
  AnimationCurve c({{1, 10}, {0, 0}, {2, 0}});
  EXPECT_FLOAT_EQ(c.evaluate(-1), 0);
  EXPECT_FLOAT_EQ(c.evaluate(0.5f), 5);
  EXPECT_FLOAT_EQ(c.evaluate(1.5f), 5);
  EXPECT_FLOAT_EQ(c.evaluate(3), 0);
  c.loop = true;
  // Looping wraps over the 2 s between first and last key: 2.5 becomes 0.5, and -0.5 must become
  // 1.5 rather than stay negative. Both give 5.
  EXPECT_FLOAT_EQ(c.evaluate(2.5f), 5);
  EXPECT_FLOAT_EQ(c.evaluate(-0.5f), 5);
  EXPECT_FLOAT_EQ(AnimationCurve().evaluate(1), 0);
}

// Starts each test with a looping "idle" clip playing and a one-shot "freeze" clip that the
// trigger "freeze" reaches from idle. The pointers are borrowed: the objects belong to the game.
class AnimatorTest : public ::testing::Test {
 protected:
  AnimatorTest() {
    body = &game.create("Spider");
    sprite = &body->addComponent<SpriteRenderer>();
    sprite->sprite = "sprites/spider.svg";
    AnimationClip idle{"idle", 1.0f, true};
    idle.propertyTracks.push_back({"", AnimatedProperty::PositionY, AnimationCurve({{0, 0}, {0.5f, 1}, {1, 0}})});
    AnimationClip freeze{"freeze", 0.5f, false};
    freeze.spriteTracks.push_back({"", {{0, "sprites/spider_frozen.svg"}}});
    // The time -1 stands for the end of the clip: the event fires once the 0.5 s have passed, not
    // at the start.
    freeze.events.push_back({-1, "OnFrozen"});
    anim = &body->addComponent<Animator>();
    anim->clips = {idle, freeze};
    anim->transitions = {{"idle", "freeze", "freeze"}};
    // The animator joined a live object, so its hooks ran before it had clips. Activating it again
    // by hand starts the default clip, the first in the list.
    anim->onActivate();
  }
  TestGame game;
  GameObject* body;
  SpriteRenderer* sprite;
  Animator* anim;
};

TEST_F(AnimatorTest, PlaysTheDefaultClipAndSamplesItsKeys) {
  EXPECT_EQ(anim->currentClip(), "idle");
  // At 60 frames a second this is halfway from the key at 0 to the key at 0.5 s, so y is 0.5.
  // Sixty more frames are one whole loop and end at the same height.
  game.frames(15);  // 0.25 s
  EXPECT_NEAR(body->transform().localPosition().y, 0.5f, 0.05f);
  game.frames(60);  // loops
  EXPECT_EQ(anim->currentClip(), "idle");
  EXPECT_NEAR(body->transform().localPosition().y, 0.5f, 0.05f);
}

TEST_F(AnimatorTest, ATriggerSwitchesClipsAndTheEndEventCallsItsHandlerOnce) {
  int frozen = 0;
  anim->bind("OnFrozen", [&] { ++frozen; });
  anim->SetTrigger("freeze");
  EXPECT_EQ(anim->currentClip(), "freeze");
  // The switch applies the sprite key at time 0 at once; no frame has run since the trigger.
  EXPECT_EQ(sprite->sprite, "sprites/spider_frozen.svg");
  // Twenty frames are about 0.33 s, short of the 0.5 s clip; forty are about 0.67 s and past its
  // end.
  game.frames(20);
  EXPECT_EQ(frozen, 0);
  game.frames(20);
  EXPECT_EQ(frozen, 1);
  EXPECT_FALSE(anim->isPlaying());
  game.frames(60);
  EXPECT_EQ(frozen, 1) << "a clip that does not loop ends once";
}

TEST_F(AnimatorTest, EventsReachTheInstalledMethodCallerAndUnknownOnesWarnOnce) {
  std::vector<std::string> called;
  // The caller is static, so it serves every animator and outlives this test unless cleared. It
  // holds a reference to the local list, hence the reset below. Its result tells the animator
  // whether the event was handled.
  Animator::setMethodCaller([&](GameObject& o, std::string_view name) {
    called.emplace_back(name);
    return name == "OnFrozen";
  });
  anim->SetTrigger("freeze");
  game.frames(40);
  EXPECT_EQ(called, std::vector<std::string>{"OnFrozen"});
  Animator::setMethodCaller({});
  // With no caller and no bound handler the end event goes unhandled in both plays, yet the log
  // must hold one warning.
  anim->Play("freeze");
  game.frames(40);
  anim->Play("freeze");
  game.frames(40);
  EXPECT_EQ(game.log.count("animator on 'Spider': nothing handles the event 'OnFrozen'"), 1);
  // An unknown name leaves the current clip in place.
  anim->Play("nope");
  EXPECT_EQ(anim->currentClip(), "freeze");
  EXPECT_TRUE(game.log.contains("no clip named 'nope'"));
}

TEST_F(AnimatorTest, ATriggerWithoutATransitionWaitsForOne) {
  anim->transitions = {{"walk", "freeze", "freeze"}};
  anim->SetTrigger("freeze");
  EXPECT_EQ(anim->currentClip(), "idle");
  anim->transitions = {{"", "freeze", "freeze"}};
  // The trigger is not set again: it stayed pending while no transition left "idle", and the next
  // frame checks it against the new list.
  game.frames(1);
  EXPECT_EQ(anim->currentClip(), "freeze");
}

TEST(ParticleSystemTest, BurstsEmitsAndStops) {
  TestGame game;
  auto& ps = game.create("Fire").addComponent<ParticleSystem>();
  ps.playOnAwake = false;
  ps.emissionRate = 0;
  // Bursts are pairs of time and count: 12 particles at the start, 5 more at 0.5 s.
  ps.bursts = {{0.0f, 12}, {0.5f, 5}};
  ps.startLifetime = 2.0f;
  ps.loop = false;
  ps.duration = 1.0f;
  ps.Play();
  game.frames(1);
  EXPECT_EQ(ps.particleCount(), 12);
  // Now just past 0.5 s. The first 12 live for 2 s, so the second burst adds to them: 12 + 5 = 17.
  game.run(0.5f);
  EXPECT_EQ(ps.particleCount(), 17);
  game.run(1.0f);
  EXPECT_FALSE(ps.isPlaying());
  // About 3.5 s in, even the particles born at 0.5 s have passed their end at 2.5 s.
  game.run(2.0f);
  EXPECT_EQ(ps.particleCount(), 0) << "particles die after their lifetime";

  ps.emissionRate = 30;
  ps.loop = true;
  ps.bursts.clear();
  ps.Play();
  // At 30 a second for 1 s, with a 2 s lifetime, none has died yet; the margin of 2 allows for
  // frame rounding.
  game.run(1.0f);
  EXPECT_NEAR(ps.particleCount(), 30, 2);
  // Passing true also removes the living particles; the run after it shows that emission has ended
  // too.
  ps.Stop(true);
  EXPECT_EQ(ps.particleCount(), 0);
  game.run(0.5f);
  EXPECT_EQ(ps.particleCount(), 0);
}

TEST(ParticleSystemTest, NeverExceedsItsCap) {
  TestGame game;
  auto& ps = game.create("Smoke").addComponent<ParticleSystem>();
  ps.maxParticles = 20;
  // A request for 100 fills the 20 places and drops the rest.
  ps.Emit(100);
  EXPECT_EQ(ps.particleCount(), 20);
}

TEST(CameraFollowTest, ClosesMostOfTheGapInItsSmoothingTime) {
  TestGame game;
  GameObject& target = game.create("Cart");
  GameObject& cam = game.create("Camera");
  cam.transform().setPosition({0, 0, -10});
  auto& follow = cam.addComponent<CameraFollow>();
  follow.setTarget(&target.transform());
  follow.smoothing = 0.5f;
  follow.offset = {0, 1, 0};
  target.transform().setPosition({10, 0, 0});
  // The goal is target plus offset, (10, 1). After one smoothing time 95% of the gap is closed,
  // giving x 9.5 and y 0.95. The camera keeps its own z of -10, though the target is at 0.
  game.run(0.5f);
  EXPECT_NEAR(cam.transform().position().x, 9.5f, 0.1f);
  EXPECT_NEAR(cam.transform().position().y, 0.95f, 0.02f);
  EXPECT_FLOAT_EQ(cam.transform().position().z, -10);
  game.engine().destroy(target);
  // Destruction waits for the end of a frame, so the camera needs frames to run before it can drop
  // the target.
  game.frames(2);
  EXPECT_FALSE(follow.target) << "a destroyed target is let go";
}

TEST(NullRendererTest, ComponentsWorkAndNothingIsDrawn) {
  TestGame game;
  auto& r = game.engine().addSystem<RenderSystem>(game.engine(), RenderOptions{.backend = RenderOptions::Backend::Null});
  EXPECT_TRUE(r.isNull());
  auto& s = game.create("Pin").addComponent<SpriteRenderer>();
  s.sprite = "sprites/pin.svg";  // 512x96 px
  s.transform().setLocalScale({2, 1, 1});
  // Bounds work without drawing: at 100 px per unit, 512 px is 5.12 units, doubled by the x scale
  // to 10.24, and 96 px is 0.96.
  const Bounds b = s.bounds();
  EXPECT_NEAR(b.size.x, 10.24f, 1e-3f);
  EXPECT_NEAR(b.size.y, 0.96f, 1e-3f);
  game.frames(3);
  EXPECT_TRUE(r.readPixels().empty());
  EXPECT_FALSE(r.screenshot("/tmp/never.png"));
}

TEST(TextureTest, ABrokenFileWarnsAndGivesAStandIn) {
  TestGame game;
  auto t = Texture::load("sprites/no_such_picture.png");
  // A failed load gives a small texture instead of null, so callers can go on using the result.
  ASSERT_TRUE(t);
  EXPECT_EQ(t->width(), 1);
  EXPECT_TRUE(game.log.contains("cannot load the picture"));
  EXPECT_EQ(Texture::load("sprites/no_such_picture.png"), t) << "cached";
}

TEST(RenderTexturePoolTest, TemporaryTargetsAreReusedBySize) {
  TestGame game;
  RenderTexture* a = RenderTexture::GetTemporary(64, 32);
  EXPECT_EQ(RenderTexture::temporaryInUse(), 1);
  RenderTexture* b = RenderTexture::GetTemporary(64, 32);
  // The first target is still in use, so an equal size must not return it again.
  EXPECT_NE(a, b);
  RenderTexture::ReleaseTemporary(a);
  RenderTexture::ReleaseTemporary(b);
  EXPECT_EQ(RenderTexture::temporaryInUse(), 0);
  // Both are free now, and the one released first is handed out first.
  EXPECT_EQ(RenderTexture::GetTemporary(64, 32), a);
  EXPECT_EQ(a->width(), 64);
  RenderTexture::ReleaseTemporary(a);
  // A second release must not put the target in the pool twice, or two later requests could
  // receive the same one.
  const int pooled = RenderTexture::pooledCount();
  RenderTexture::ReleaseTemporary(a);  // twice: harmless
  EXPECT_EQ(RenderTexture::pooledCount(), pooled);
}

}  // namespace
}  // namespace fp::test
