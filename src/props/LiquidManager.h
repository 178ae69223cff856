#pragma once
// On the main camera: each rendered image gets the liquid camera's picture (the liquid balls
// only, rendered here by hand into a pooled target) composited over it through _material, whose
// "_LiquidTex" turns the overlapping balls into one liquid surface. Keep the liquid camera's
// component disabled so it draws only here.
//
// The liquid image is drawn at fieldScale of the main image's size (kLiquidScale at the design
// size) and upsampled by the compositing pass: the surface's edge is found in the smooth field
// of blobs, so it stays sharp while a sixteenth of the pixels are drawn. A quarter of the size,
// not a half: a blob is still eight texels across, the edge and the rim land within a pixel of
// where the half-size field put them (side by side, the same liquid), and the blobs' fill (a
// software rasteriser shades each blob's quad in 4x4 blocks) costs under half as much. A smaller
// image (a window) gets a larger share, so that a blob stays eight texels across. The pass runs
// only over the cells of the image the liquid camera drew on; elsewhere the image passes through
// as it is. It works in place: the main camera draws straight to the screen, and the surface is
// blended over it there (the same picture as the material's mix with the image, without reading
// a copy of the image).
//
// Nothing outlives the call: the liquid camera's target and the material's textures are cleared
// again before the pooled target goes back, and the liquid camera is held weakly, so a destroyed
// one is never drawn (the image then passes through).

#include <vector>

#include <glm/glm.hpp>

#include "platform/render/Material.h"
#include "platform/render/RenderTexture.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace fp {

template <class T> class ComponentType;

// The trailing picture of a moving liquid ball (a child of the ball, on the liquid layer, with
// the ball's sprite stretched back along its motion), so that balls pouring one after another
// draw as one unbroken stream. For the eye only: it has no collider or body, and the world
// digest leaves it out.
class LiquidStreak : public Component {};

class LiquidManager : public Component {
 public:
  static constexpr float kLiquidScale = 0.25f;
  // The liquid image's share of an image `height` pixels tall: kLiquidScale at the design height
  // and above, more below it (at most the whole).
  static float fieldScale(int height);
  static constexpr int kLiquidLayer = 4;

  glm::vec3 direction{0.0f};  // last gravity direction drawn by RandomPhysic
  Material _material{"Liquid/Composite"};
  Handle<Camera> _liquidCamera;
  // Moving balls (shown objects on the liquid layer with a body and a sprite) draw a streak
  // behind them: the distance they cover in `streakSeconds`, at most `streakMax` world units,
  // from `streakMinSpeed` world units a second. Balls at rest draw as they are. The streaks are
  // placed as each image is drawn, before the liquid camera draws.
  bool streaks = false;
  float streakSeconds = 0.07f;
  float streakMax = 0.9f;
  float streakMinSpeed = 1.5f;

  static void describe(ComponentType<LiquidManager>& t);

  // Turns 2D gravity to a random direction, keeping its strength.
  void RandomPhysic();

  void onRenderImage(RenderTexture& source, RenderTexture& destination) override;
  bool rendersImageInPlace() const override { return true; }

 private:
  void updateStreaks(GameObject& object);
  // Fills regions_ with the parts of the destination the liquid image may cover.
  void wetRegions(const RenderTexture& liquid, int width, int height);
  std::vector<glm::ivec4> regions_;  // reused every frame
  // _material's surface alone, blended over the image in place ("Liquid/Surface").
  Material surface_{"Liquid/Surface"};
};

}  // namespace fp
