/*
 * Times a headless run of n balls dropping through a walled box of pins. runLiquidBenchmark sets
 * up the engine, has buildLiquidBenchmarkScene fill it, and steps it frame by frame, collecting
 * wall time, physics time and the renderer's own figures. Partway through it switches off the pin
 * the builder returned, so the held balls fall again. One summary line goes to stdout and the
 * details to the log; a second loop over the same, already settled or moving scene then measures
 * the render passes.
 */
#include "app/sandbox/LiquidBenchmark.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <map>
#include <string>
#include <vector>

#include "platform/log/Log.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/detail/Units.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/time/Time.h"
#include "props/LiquidManager.h"

namespace fp {
namespace {

using SteadyClock = std::chrono::steady_clock;
// The summary reads its percentiles at fixed indices (299, 300 and 539) that suit 600 samples, so
// they must change together with this count.
constexpr int kFrames = 600;
constexpr int kProfileFrames = 120;
// At 1/60 s a frame, 2 s of game time have passed when the pin goes.
constexpr int kPinRemovedAt = 120;
constexpr int kLiquidLayer = 4;
constexpr float kBallRadius = 0.08f;

// Marks a moment inside the physics phase; one before the world's step and one after.
class PhaseMark : public System {
 public:
  // Keeps a reference, so the time point must outlive every physics step. Each step overwrites it:
  // after a frame with several steps, it holds the moment of the last one.
  explicit PhaseMark(SteadyClock::time_point& at) : at_(at) {}
  void physicsStep(float) override { at_ = SteadyClock::now(); }

 private:
  SteadyClock::time_point& at_;
};

// A centre and half extents, in scene units: the floor at cy 0.35 with hh 0.15 has its top at
// 0.50.
struct Box {
  const char* name;
  float cx, cy, hw, hh;
};
// The walls' inner faces are at x 0.60 and 10.20. Pin 1 spans 3.00 to 10.20 and leaves a gap on
// the left, pin 3 spans 0.60 to 5.40 and leaves one on the right, while pin 2 closes the full
// width and holds the balls until it is removed.
constexpr Box kBoxes[] = {
    {"floor", 5.40f, 0.35f, 5.10f, 0.15f},   {"left wall", 0.45f, 10.70f, 0.15f, 10.50f},
    {"right wall", 10.35f, 10.70f, 0.15f, 10.50f}, {"pin 1", 6.60f, 2.50f, 3.60f, 0.05f},
    {"pin 2", 5.40f, 4.50f, 4.80f, 0.05f},   {"pin 3", 3.00f, 6.50f, 2.40f, 0.05f},
};

// CPU time of every thread of the process (the driver's rasteriser threads included), in ms.
double processCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

// Takes a copy, so sorting leaves the caller's samples in frame order. With 600 values it averages
// indices 299 and 300; an empty list gives 0.
double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v.size() < 2 ? v[0] : (v[v.size() / 2 - 1] + v[v.size() / 2]) * 0.5;
}

}  // namespace

GameObject* buildLiquidBenchmarkScene(Engine& engine, int n, bool liquid) {
  GameObject& camObj = engine.createObject("Main Camera");
  camObj.setTag("MainCamera");
  camObj.transform().setPosition({5.4f, 9.6f, -10});
  auto& cam = camObj.addComponent<Camera>();
  cam.backgroundColor = {0.133f, 0.188f, 0.290f, 1};
  if (liquid) {
    // The two masks are complementary: the main camera skips layer 4 and the liquid camera takes
    // that layer alone, so a ball is not drawn by both.
    cam.cullingMask = ~(1u << kLiquidLayer);
    GameObject& lc = engine.createObject("Liquid Camera", &camObj);
    auto& liquidCam = lc.addComponent<Camera>();
    liquidCam.cullingMask = 1u << kLiquidLayer;
    liquidCam.backgroundColor = {0, 0, 0, 0};
    liquidCam.setEnabled(false);  // drawn by the game's liquid pass only
    camObj.addComponent<LiquidManager>()._liquidCamera = &liquidCam;
  }

  GameObject* pin2 = nullptr;
  for (const Box& b : kBoxes) {
    GameObject& o = engine.createObject(b.name);
    o.transform().setPosition({b.cx, b.cy, 0});
    auto& col = o.addComponent<BoxCollider2D>();
    col.size = {2 * b.hw, 2 * b.hh};
    col.friction = 0.1f;
    col.restitution = 0;
    // The picture on a child, so that its scale leaves the collider alone.
    GameObject& picture = o.createChild("picture");
    auto& s = picture.addComponent<SpriteRenderer>();
    s.sprite = "sprites/square.svg";  // 16 px: 0.16 units
    // The sprite is 0.16 units wide, so the floor's 10.2 units need a scale of 63.75.
    picture.transform().setLocalScale({2 * b.hw / 0.16f, 2 * b.hh / 0.16f, 1});
    s.color = {0.42f, 0.36f, 0.45f, 1};
    // Found by name: renaming the table entry would make the builder return null, and the run
    // would then go on without removing a pin.
    if (std::string(b.name) == "pin 2") pin2 = &o;
  }

  for (int i = 0; i < n; ++i) {
    // Rows of 57 balls, every other one shifted by half a spacing. Ball 60 is row 1, column 3, at
    // x 0.70 + 0.495 + 0.0825 = 1.2775 and y 6.9429. Neighbours start 0.165 apart, within and
    // between rows, just over the 0.16 diameter, so none overlap at the start; the last ball of a
    // shifted row reaches x 10.1025, inside the right wall.
    const int row = i / 57, colIndex = i % 57;
    GameObject& o = engine.createObject("ball");
    o.transform().setPosition({0.70f + 0.165f * colIndex + 0.0825f * (row % 2), 6.80f + 0.1429f * row, 0});
    auto& body = o.addComponent<Rigidbody2D>();
    body.continuous = false;
    auto& c = o.addComponent<CircleCollider2D>();
    c.radius = kBallRadius;
    c.density = 1;
    c.friction = 0.1f;
    c.restitution = 0;
    auto& s = o.addComponent<SpriteRenderer>();
    s.color = {0.25f, 0.6f, 1.0f, 0.85f};
    if (liquid) {
      o.setLayer(kLiquidLayer);
      // The 64 px soft blob drawn 0.32 units wide (twice the ball) so that neighbours merge;
      // sized through pixelsPerUnit, since the object's scale would scale the collider too.
      s.sprite = "sprites/liquid_blob.svg";
      // 64 px / 200 px per unit = 0.32 units.
      s.pixelsPerUnit = 200;
    } else {
      s.sprite = "sprites/disc16.svg";  // 16x16 px: the ball's 0.16-unit diameter
    }
  }

  return pin2;
}

int runLiquidBenchmark(int n, bool liquid) {
  // A negative count runs as an empty box.
  n = std::max(n, 0);
  Engine engine;
  SteadyClock::time_point stepStart, stepEnd;
  RenderSystem* render = nullptr;
  try {
    render = &engine.addSystem<RenderSystem>(engine, RenderOptions{.headless = true, .vsync = false});
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  // The order of these three calls matters: the marks must stand on either side of the physics for
  // stepEnd - stepStart to be the time of its step.
  engine.addSystem<PhaseMark>(stepStart);
  installPhysics(engine);
  engine.addSystem<PhaseMark>(stepEnd);
  // The same length as the frames below, so physics keeps pace with them instead of some frames
  // having a step more or less than others.
  Time::setFixedDeltaTime(1.0f / 60.0f);
  Physics2D::setGravity({0, -9.8f});
  Physics2D::setIterations(8, 3);
  log::info("liquid bench: scene units are scaled by {} to Box2D metres at the physics boundary",
            detail::kMetresPerUnit);

  GameObject* pin2 = buildLiquidBenchmarkScene(engine, n, liquid);

  render->render();  // the first present starts the clock
  std::vector<double> frameMs, physicsMs, drawMs, presentMs, swapMs, waitMs;
  frameMs.reserve(kFrames);
  SteadyClock::time_point last = SteadyClock::now();
  const double cpuStart = processCpuMs();
  int workers = 0;  // the most any step ran on
  for (int f = 0; f < kFrames; ++f) {
    if (f == kPinRemovedAt && pin2) pin2->setActive(false);
    engine.frame(1.0f / 60.0f);
    workers = std::max(workers, Physics2D::stepWorkerCount());
    const SteadyClock::time_point now = SteadyClock::now();
    // Measured from the end of the previous frame, so it also includes the few pushes that follow
    // `now` in the loop.
    frameMs.push_back(std::chrono::duration<double, std::milli>(now - last).count());
    physicsMs.push_back(std::chrono::duration<double, std::milli>(stepEnd - stepStart).count());
    drawMs.push_back(render->stats().drawMs);
    presentMs.push_back(render->stats().presentMs);
    swapMs.push_back(render->stats().swapMs);
    waitMs.push_back(render->stats().waitMs);
    last = now;
  }

  // Summed over threads, so it can exceed the wall time of a frame when several work at once.
  const double cpuPerFrame = (processCpuMs() - cpuStart) / kFrames;
  // Sorts a copy for the percentiles; index 539 is the 540th of 600 values, so 90% of the frames
  // took that long or less.
  std::vector<double> sorted = frameMs;
  std::sort(sorted.begin(), sorted.end());
  const double med = (sorted[299] + sorted[300]) * 0.5;
  const double p90 = sorted[539];
  std::printf("N=%d median_ms=%.2f p90_ms=%.2f%s workers=%d\n", n, med, p90, liquid ? " liquid=1" : "", workers);
  std::fflush(stdout);
  log::info("liquid bench: median ms per frame: physics {:.2f}, draw {:.2f}, present {:.2f} (of which waiting for "
            "the frame before {:.2f}, the swap {:.2f}); CPU time of all threads {:.2f} ms a frame on average; "
            "{} draw calls, {} bodies, physics on {} thread(s) at most of {}",
            median(physicsMs), median(drawMs), median(presentMs), median(waitMs), median(swapMs), cpuPerFrame,
            render->stats().drawCalls,
            Physics2D::bodyCount(), workers, Physics2D::workerCount());

  // Where the draw goes: more frames, each pass finished before the next (slower as a whole, so
  // kept out of the figures above), as the median of each pass.
  render->setProfiling(true);
  // Keyed by pass name, so the report lists the passes alphabetically, not in drawing order.
  std::map<std::string, std::vector<double>> passes;
  for (int f = 0; f < kProfileFrames; ++f) {
    engine.frame(1.0f / 60.0f);
    for (const RenderStats::Pass& p : render->stats().passes) passes[p.name].push_back(p.ms);
  }
  render->setProfiling(false);
  std::string where;
  // Padding with zeros keeps a rare pass from looking costly: one seen once a frame in 30 of the
  // 120 frames gets 90 zeros and a median of 0.
  for (auto& [name, ms] : passes) {
    ms.resize(kProfileFrames, 0.0);  // a pass missing from a frame took nothing there
    where += (where.empty() ? "" : ", ") + name + " " + fmt::format("{:.2f}", median(ms));
  }
  log::info("liquid bench: median ms of each pass, finished one by one: {}", where);
  return 0;
}

}  // namespace fp
