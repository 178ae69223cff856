#pragma once
// The renderer: owns the window (or the offscreen frame) and the OpenGL ES 3.0 context and draws
// every frame (frame step 6):
//
//   0. the UI layers lay out their quads; the last one that hides the whole screen (an opaque
//      picture, or its opaque band, over every design pixel, upright, untinted alpha) is the
//      cover: cameras drawing to the screen and quads before it are not drawn at all;
//   1. each active, enabled camera in rising depth draws what its culling mask sees, sorted by
//      sortingLayer / orderInLayer, into its targetTexture or the screen; a camera whose object
//      has components with camera-image hooks draws into a pooled target and the hooks pass it
//      on (onRenderImage(source, destination); the last destination is the screen);
//   2. the UI layer: the quads queued with drawScreenQuad this frame, then every UI layer;
//   3. present.
//
//   auto& render = engine.addSystem<RenderSystem>(engine, RenderOptions{.headless = true});
//   render.addUiLayer([&](UiDrawList& ui) { canvas.draw(ui); });
//   engine.frame(dt);
//   render.screenshot("shot.png");
//
// Backend::Null makes no window and draws nothing (components still work); for logic tests.
// Only one GL RenderSystem may live at a time. Construction throws std::runtime_error saying
// why when the window or the GL context cannot be made.
//
// A hook that says it renders in place (Component::rendersImageInPlace) gets the camera's target
// as both source and destination, and the camera draws straight into it.
//
// A camera-image hook that leaves its destination untouched is taken to not process images:
// the camera then draws straight to the screen (cheaper) until the set of active, enabled
// components on the camera's object changes, when the hooks are tried again.

#include <functional>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/render/PixelImage.h"
#include "platform/render/UiDrawList.h"
#include "platform/scene/Engine.h"

namespace fp {

class Camera;
class Window;
class Texture;

struct RenderOptions {
  enum class Backend { Gl, Null };
  Backend backend = Backend::Gl;
  bool headless = false;  // an offscreen frame, no display needed
  int width = Screen::kDesignWidth;    // pixels of the window or frame
  int height = Screen::kDesignHeight;
  std::string title = "frostpin";
  bool vsync = true;
  // A frame redraws only the box where its pieces (sprites, masks, lights, UI quads) differ from
  // the last drawn one's, and a frame where none does is neither drawn nor presented: the picture
  // stands still. A camera whose image hooks draw into the screen redraws it whole. In a window
  // the frame is then drawn into a canvas of the window's size and copied to the back buffer.
  bool skipUnchanged = false;
  // While a picture a sprite, mask or UI image would draw is still being read in the background
  // (a scene or page just made), the frame is not drawn, for at most half a second and 30 frames:
  // the last picture stays on the screen instead of the frame waiting for the reads.
  bool holdForPictures = false;
};

// Draw counts of the last frame, for benchmarks and batching tests.
struct RenderStats {
  int drawCalls = 0;
  int sprites = 0;
  int cameras = 0;
  double drawMs = 0;     // building and submitting the frame (CPU)
  double presentMs = 0;  // headless: waiting for the frame before, handing this one over; the swap
  double swapMs = 0;     // the swap alone
  double waitMs = 0;     // headless: waiting for the frame before to be finished (in presentMs)
  // Pixels the frame's clears and quads cover, every target counted; overdraw is this over
  // the screen's pixels.
  long long pixels = 0;
  // While profiling (RenderSystem::setProfiling): each pass's wall time, its pixels finished
  // before the next starts, as "<camera>: sprites", "<camera>: image hooks", "ui", ...
  struct Pass {
    std::string name;
    double ms = 0;
  };
  std::vector<Pass> passes;
  bool unchanged = false;  // the frame was the last one's picture: nothing drawn
  bool held = false;       // not drawn: its pictures were still being read
  double redrawn = 0;      // the share of the screen drawn again (1: all of it)
};

class RenderSystem : public System {
 public:
  RenderSystem(Engine& engine, RenderOptions options = {});
  ~RenderSystem() override;

  // The running renderer, or null.
  static RenderSystem* current();

  bool isNull() const;
  const RenderOptions& options() const { return options_; }

  void render() override;
  void componentAdded(Component& c) override;
  void componentRemoved(Component& c) override;

  // Queues a quad into this frame's UI layer (design px, y down).
  void drawScreenQuad(const Texture* texture, glm::vec4 rectPx, Color tint = {},
                      glm::vec4 uv = {0, 0, 1, 1});
  // A UI layer is called every frame, after the cameras, in the order added.
  using UiLayer = std::function<void(UiDrawList&)>;
  int addUiLayer(UiLayer layer);
  void removeUiLayer(int id);

  // Draws the current state again (cameras and UI, no present) and reads it back: rows from
  // the top. Empty for the null backend.
  PixelImage readPixels();
  // What the screen holds now, as the last frame left it (nothing drawn): rows from the top.
  PixelImage shownPixels();
  // readPixels written as a PNG; false (and a log line) when it cannot be.
  bool screenshot(const std::string& path);

  // The window (an offscreen one when headless; null for the null backend).
  Window* window() const;
  const RenderStats& stats() const { return stats_; }
  void setSkipUnchanged(bool on) { options_.skipUnchanged = on; }
  void setHoldForPictures(bool on) { options_.holdForPictures = on; }
  // The next frame is drawn whatever its digest (the window was exposed or its pixels lost).
  void redrawNext();
  // Profiling finishes each pass before the next (slower, for attributing a frame's cost).
  void setProfiling(bool on);

  // Used by Graphics::renderCamera.
  void drawCamera(Camera& camera);

 private:
  struct Impl;
  class HookTimer;
  void prepareUi();
  struct Damage {
    bool full = false;  // draw the whole screen
    bool none = false;  // nothing changed; else the boxes that did are in Impl::damage
  };
  // Draws the frame in each clip (screen pixels from the bottom left), or whole for none.
  void drawFrame(std::span<const glm::ivec4> clips);
  Damage frameDamage(const UiDrawList& ui);
  void addPass(const std::string& owner, const char* pass, double ms);

  Engine& engine_;
  RenderOptions options_;
  std::unique_ptr<Impl> impl_;
  UiDrawList queued_;
  std::vector<std::pair<int, std::shared_ptr<const UiLayer>>> uiLayers_;
  int nextUiId_ = 1;
  RenderStats stats_;
  bool profiling_ = false;
};

}  // namespace fp
