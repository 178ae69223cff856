/*
 * Builds a demonstration scene in code and keeps it moving. buildRenderSandbox installs an empty
 * scene, then the add functions place one feature or row each at fixed world coordinates, and
 * those with something to animate leave a pointer to it in the single SandboxMotion component.
 * From then on SandboxMotion reads the clock every frame and writes positions, scales and effect
 * amounts into those objects. So the motion component has to exist before the add functions that
 * take it, and the camera before the follow step.
 */
#include "app/sandbox/RenderSandbox.h"

#include <cmath>
#include <memory>
#include <string>

#include "platform/render/Animator.h"
#include "platform/render/BlackHoleEffect.h"
#include "platform/render/CameraFollow.h"
#include "platform/render/EightBitEffect.h"
#include "platform/render/IcedEffect.h"
#include "platform/render/Light2D.h"
#include "platform/render/LiquifyEffect.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteMask.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/time/Time.h"
#include "props/LiquidManager.h"

namespace fp {
namespace {

// Used as a bit in the cameras' culling masks: 1 << 4 = 16. The main camera clears that bit and
// the liquid camera has only that bit, so a ball is drawn by one of them and not both.
constexpr int kLiquidLayer = 4;

// Drives the sandbox's moving parts from the clock, so every frame shows a different state.
class SandboxMotion : public Component {
 public:
  // These pointers are filled in by the add functions and not owned. onFrame tests each single
  // pointer before use, so a feature can be left out of the scene; the entries of balls are not
  // tested and must be valid.
  IcedEffect* iced = nullptr;
  EightBitEffect* eightBit = nullptr;
  LiquifyEffect* liquify = nullptr;
  BlackHoleEffect* blackHole = nullptr;
  GameObject* mask = nullptr;
  SpriteRenderer* arrow = nullptr;
  Light2D* light = nullptr;
  GameObject* followTarget = nullptr;
  std::vector<GameObject*> balls;

  // Every value is computed from the absolute time and nothing accumulates, so a slow or skipped
  // frame changes no later state.
  void onFrame() override {
    const float t = Time::time();
    // Amounts sweep 0..1 (0..1.6 for the swirl), starting well inside so a still shows them.
    const float wave = 0.6f + 0.4f * std::sin(t * 0.9f);
    // The wave runs from 0.2 to 1.0 and is 0.6 at t = 0, so the effects do not fade out
    // completely; the swirl gets 0.32 to 1.6.
    if (iced) iced->amount = wave;
    if (eightBit) eightBit->amount = wave;
    if (liquify) liquify->strength = wave;
    if (blackHole) blackHole->distortion = 1.6f * wave;
    if (mask) {
      // Ranges from 0.2 to 2.0, so the mask neither collapses to zero nor turns inside out.
      const float s = 1.1f + 0.9f * std::sin(t * 0.7f);
      mask->transform().setLocalScale({s, s, 1});
    }
    // The offset falls by 0.5 a second and is not wrapped here: at t = 3 it is -1.5.
    if (arrow) arrow->materials[0].setTextureOffset("_MainTex", {-t * 0.5f, 0});
    // The product of two sines with unrelated speeds gives an uneven flicker. It stays within
    // -1..1, so the intensity stays within 0.3..0.8.
    if (light) light->intensity = 0.55f + 0.25f * std::sin(t * 13.0f) * std::sin(t * 5.3f);
    if (followTarget) followTarget->transform().setPosition({5.4f + 0.3f * std::sin(t * 0.5f), 9.6f, 0});
    // The liquid balls slosh in their tank.
    for (size_t i = 0; i < balls.size(); ++i) {
      const float fi = static_cast<float>(i);
      // Twelve balls to a row: ball 30 gets column 6, row 2, so it rests at x = 6.35 + 1.8 = 8.15
      // and y = 4.25 + 0.52 = 4.77. The sideways sway is phased by row and the bobbing by column,
      // which makes neighbours move like a wave instead of as one block.
      const float col = std::fmod(fi, 12.0f), row = std::floor(fi / 12.0f);
      const float x = 6.35f + col * 0.3f + 0.2f * std::sin(t * 1.3f + row * 0.8f);
      const float y = 4.25f + row * 0.26f + 0.12f * std::sin(t * 2.1f + col * 0.7f);
      balls[i]->transform().setPosition({x, y, 0});
    }
  }
};

// Shared by the add functions. The scale is uniform; a caller that needs different x and y scales
// sets the local scale again on the returned renderer.
SpriteRenderer& sprite(Engine& e, const std::string& name, const std::string& path, glm::vec2 at,
                       float scale = 1.0f, int order = 0) {
  GameObject& o = e.createObject(name);
  o.transform().setPosition({at, 0});
  o.transform().setLocalScale({scale, scale, 1});
  auto& s = o.addComponent<SpriteRenderer>();
  s.sprite = path;
  s.orderInLayer = order;
  return s;
}

// The cameras: the main one, which leaves the liquid layer out, and the liquid camera that only
// the liquid pass draws.
GameObject& addCameras(Engine& e) {
  GameObject& camObj = e.createObject("Main Camera");
  camObj.setTag("MainCamera");
  camObj.transform().setPosition({5.4f, 9.6f, -10});
  auto& cam = camObj.addComponent<Camera>();
  cam.backgroundColor = {0.133f, 0.188f, 0.290f, 1};
  cam.cullingMask = ~(1u << kLiquidLayer);

  GameObject& liquidCamObj = e.createObject("Liquid Camera", &camObj);
  auto& liquidCam = liquidCamObj.addComponent<Camera>();
  liquidCam.cullingMask = 1u << kLiquidLayer;
  // Clears to zero alpha, so pixels no ball covers stay empty in the liquid image.
  liquidCam.backgroundColor = {0, 0, 0, 0};
  liquidCam.setEnabled(false);  // drawn by the liquid pass only
  camObj.addComponent<LiquidManager>()._liquidCamera = &liquidCam;
  return camObj;
}

// The frame: walls and a floor.
void addWalls(Engine& e) {
  auto wall = [&](const std::string& n, glm::vec2 at, glm::vec2 scale) {
    SpriteRenderer& s = sprite(e, n, "sprites/wall.svg", at);
    s.transform().setLocalScale({scale, 1});
  };
  wall("Floor", {5.4f, 0.3f}, {4.2f, 0.22f});
  wall("Left Wall", {0.15f, 9.6f}, {0.12f, 7.4f});
  wall("Right Wall", {10.65f, 9.6f}, {0.12f, 7.4f});
}

// Row 1: the five poses.
void addPoses(Engine& e) {
  const char* poses[] = {"idle", "scared", "panic", "frozen", "happy"};
  // Evenly spaced across the width: x = 1.25, 3.32, 5.39, 7.46 and 9.53.
  for (int i = 0; i < 5; ++i)
    sprite(e, std::string("Pose ") + poses[i], std::string("sprites/character_") + poses[i] + ".svg",
           {1.25f + i * 2.07f, 16.9f}, 0.72f);
}

// Row 2: spider, frozen spider, cart, pin.
void addPieces(Engine& e) {
  sprite(e, "Spider", "sprites/spider.svg", {1.4f, 13.6f}, 0.8f);
  sprite(e, "Spider Frozen", "sprites/spider_frozen.svg", {3.6f, 13.6f}, 0.8f);
  sprite(e, "Cart", "sprites/cart.svg", {6.2f, 13.5f}, 0.8f);
  sprite(e, "Pin", "sprites/pin.svg", {9.1f, 13.6f}, 0.5f);
  SpriteRenderer& pin2 = sprite(e, "Pin Flipped", "sprites/pin.svg", {9.1f, 12.9f}, 0.5f);
  pin2.flipX = true;
}

// Row 3: the four effects on the spider and the character.
void addEffects(Engine& e, SandboxMotion& motion) {
  // Each effect sits on the same object as its sprite, and its pointer goes to the motion
  // component, which sets the amount from the first frame on.
  SpriteRenderer& icedS = sprite(e, "Iced", "sprites/character_idle.svg", {1.3f, 10.2f}, 0.66f);
  motion.iced = &icedS.gameObject().addComponent<IcedEffect>();
  SpriteRenderer& bitS = sprite(e, "EightBit", "sprites/spider.svg", {3.95f, 10.2f}, 0.8f);
  motion.eightBit = &bitS.gameObject().addComponent<EightBitEffect>();
  SpriteRenderer& liqS = sprite(e, "Liquify", "sprites/liquid_lava.svg", {6.65f, 10.2f}, 0.85f);
  motion.liquify = &liqS.gameObject().addComponent<LiquifyEffect>();
  SpriteRenderer& holeS = sprite(e, "Black Hole", "sprites/liquid_ice.svg", {9.3f, 10.2f}, 0.85f);
  motion.blackHole = &holeS.gameObject().addComponent<BlackHoleEffect>();
}

// Row 4, left: a reveal mask growing over a water picture.
void addRevealMask(Engine& e, SandboxMotion& motion) {
  SpriteRenderer& water = sprite(e, "Masked Water", "sprites/liquid_water.svg", {2.75f, 5.6f}, 1.6f);
  water.maskInteraction = SpriteMaskInteraction::VisibleInsideMask;
  GameObject& maskObj = e.createObject("Reveal Mask");
  // The mask is centred below and to the left of the picture's centre, so the water is uncovered
  // from its lower left corner as the mask's scale swings.
  maskObj.transform().setPosition({1.6f, 4.6f, 0});
  maskObj.addComponent<SpriteMask>().sprite = "sprites/mask_circle.svg";
  motion.mask = &maskObj;
  SpriteRenderer& outline = sprite(e, "Tank Left", "sprites/wall.svg", {2.75f, 3.3f}, 1.0f);
  outline.transform().setLocalScale({1.7f, 0.1f, 1});
}

// Row 4, right: liquid balls merged into one surface by the liquid pass.
void addLiquid(Engine& e, SandboxMotion& motion) {
  // The balls are all made at the origin; SandboxMotion lays them out in 8 rows of 12 on its first
  // frame. A different count needs no change there, as the rows follow from the index.
  for (int i = 0; i < 96; ++i) {
    SpriteRenderer& b = sprite(e, "Ball " + std::to_string(i), "sprites/liquid_blob.svg", {0, 0}, 0.9f);
    b.gameObject().setLayer(kLiquidLayer);
    b.color = {0.25f, 0.6f, 1.0f, 1};
    motion.balls.push_back(&b.gameObject());
  }
  // A flat bar under the balls: their lowest row dips to y = 4.25 - 0.12 = 4.13, just above its
  // centre at 3.9.
  SpriteRenderer& tank = sprite(e, "Tank Right", "sprites/wall.svg", {8.1f, 3.9f}, 1.0f);
  tank.transform().setLocalScale({1.75f, 0.1f, 1});
}

// Row 5, left: a fire under a flickering light.
void addFire(Engine& e, SandboxMotion& motion) {
  GameObject& fire = e.createObject("Fire");
  fire.transform().setPosition({1.6f, 1.0f, 0});
  auto& ps = fire.addComponent<ParticleSystem>();
  // With a lifetime of 1 second, 60 a second keeps about 60 particles alive.
  ps.emissionRate = 60;
  ps.startSpeed = 1.4f;
  ps.startSize = 0.45f;
  ps.endSize = 0.1f;
  ps.startLifetime = 1.0f;
  // Positive y, so the particles speed up as they rise instead of falling back.
  ps.gravity = {0, 1.0f};
  ps.emitRadius = 0.25f;
  ps.startColor = {1.0f, 0.75f, 0.25f, 0.9f};
  ps.endColor = {0.9f, 0.2f, 0.1f, 0};
  ps.additive = true;
  ps.orderInLayer = 5;
  GameObject& lightObj = e.createObject("Fire Light");
  lightObj.transform().setPosition({1.6f, 1.6f, 0});
  auto& light = lightObj.addComponent<Light2D>();
  // The intensity is not set here because SandboxMotion overwrites it every frame.
  light.radius = 1.8f;
  motion.light = &light;
}

// Row 5, middle and right: a scrolling arrow and a spider that walks until it freezes.
void addArrowAndWalker(Engine& e, SandboxMotion& motion) {
  SpriteRenderer& arrow = sprite(e, "Arrow", "sprites/arrow.svg", {5.0f, 1.6f}, 1.0f);
  motion.arrow = &arrow;
  arrow.color = {1.0f, 0.85f, 0.3f, 1};

  SpriteRenderer& animated = sprite(e, "Animated Spider", "sprites/spider.svg", {8.6f, 1.6f}, 0.6f);
  auto& anim = animated.gameObject().addComponent<Animator>();
  AnimationClip walk;
  walk.name = "walk";
  walk.length = 1.2f;
  // The first and last keys of both curves are equal (1.5 and 1.5, -6 and -6) and the last lies at
  // the clip's length, so the loop repeats without a jump. The height comes from the curve, 1.5 to
  // 1.8, not from the 1.6 given to sprite().
  walk.propertyTracks.push_back({"", AnimatedProperty::PositionY, AnimationCurve({{0, 1.5f}, {0.6f, 1.8f}, {1.2f, 1.5f}}, false, true)});
  walk.propertyTracks.push_back({"", AnimatedProperty::RotationZ, AnimationCurve({{0, -6}, {0.6f, 6}, {1.2f, -6}}, false, true)});
  AnimationClip freeze;
  freeze.name = "freeze";
  freeze.length = 0.5f;
  // Played once: its single key swaps the picture at time 0, and there is nothing to repeat.
  freeze.loop = false;
  freeze.spriteTracks.push_back({"", {{0, "sprites/spider_frozen.svg"}}});
  anim.clips = {walk, freeze};
  anim.transitions = {{"walk", "freeze", "freeze"}};
}

// The camera follows a target that drifts a little.
void addFollow(Engine& e, GameObject& camObj, SandboxMotion& motion) {
  GameObject& target = e.createObject("Follow Target");
  motion.followTarget = &target;
  auto& follow = camObj.addComponent<CameraFollow>();
  follow.setTarget(&target.transform());
  // The target moves at z = 0, so this offset keeps the camera at the z = -10 that addCameras gave
  // it, in front of the sprites.
  follow.offset = {0, 0, -10};
  follow.smoothing = 0.5f;
}

}  // namespace

void buildRenderSandbox(Engine& engine) {
  // Has to come first: the objects created below belong to the running scene.
  engine.installScene(std::make_unique<Scene>());
  GameObject& camera = addCameras(engine);
  auto& motion = engine.createObject("Motion").addComponent<SandboxMotion>();
  addWalls(engine);
  addPoses(engine);
  addPieces(engine);
  addEffects(engine, motion);
  addRevealMask(engine, motion);
  addLiquid(engine, motion);
  addFire(engine, motion);
  addArrowAndWalker(engine, motion);
  addFollow(engine, camera, motion);
}

}  // namespace fp
