/*
 * Checks that the render components can be created by name from a registry, and that a clip's end
 * event reaches a method registered there. The animator gets no handler of its own, so the event
 * has to travel by the registry.
 */
#include <gtest/gtest.h>

#include "TestGame.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/render/Animator.h"
#include "platform/render/RenderComponents.h"
#include "platform/render/SpriteRenderer.h"

namespace fp::test {
namespace {

// A segment whose flow animation ends with an event, as the pin-flow levels bind it.
class Segment : public Component {
 public:
  int done = 0;
  void CheckObjectsToEnable() { ++done; }
};

TEST(RenderComponentsTest, TypesAreRegisteredAndClipEventsReachRegisteredMethods) {
  TestGame game;
  ComponentRegistry registry;
  registry.add<Segment>("Segment").method("CheckObjectsToEnable", &Segment::CheckObjectsToEnable);
  // This also connects animators to the registry's methods: the test binds nothing, yet the event
  // arrives.
  registerRenderComponents(registry);
  for (const char* name : {"SpriteRenderer", "SpriteMask", "IcedEffect", "EightBitEffect", "LiquifyEffect",
                           "BlackHoleEffect", "CameraFollow", "Light2D", "Animator", "ParticleSystem"})
    EXPECT_TRUE(registry.create(name)) << name;
  EXPECT_TRUE(registry.find("SpriteRenderer")->findField("maskInteraction"));

  GameObject& flow = game.create("Flow");
  auto& segment = flow.addComponent<Segment>();
  auto& anim = flow.addComponent<Animator>();
  AnimationClip clip{"flow", 0.5f, false};
  clip.events.push_back({-1, "CheckObjectsToEnable"});
  anim.clips = {clip};
  anim.Play("flow");
  // Long enough to pass the end of the 0.5 s clip, where the event at time -1 fires.
  game.run(0.6f);
  EXPECT_EQ(segment.done, 1);
  // The caller is static and the registry is local, so the link is cleared before the registry
  // goes.
  Animator::setMethodCaller({});
}

}  // namespace
}  // namespace fp::test
