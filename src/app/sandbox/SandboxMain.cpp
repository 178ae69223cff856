// A small runner for the sandbox and the liquid benchmark until the game's executable wires
// them: fp_sandbox_run [--frames N] [--shot file.png] [--bench-scene N [--liquid]]
//        | --bench-liquid N [--liquid]
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "app/sandbox/LiquidBenchmark.h"
#include "app/sandbox/RenderSandbox.h"
#include "platform/log/Log.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/Engine.h"
#include "platform/time/Time.h"


int main(int argc, char** argv) {
  int frames = 120;
  std::string shot;
  int benchN = -1;
  int sceneN = -1;
  bool liquid = false;
  // An option that takes a value counts only when another argument follows it, so a trailing
  // --frames is skipped and the default of 120 stays. Unknown words are ignored.
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--frames" && i + 1 < argc) frames = std::atoi(argv[++i]);
    else if (a == "--shot" && i + 1 < argc) shot = argv[++i];
    else if (a == "--bench-liquid" && i + 1 < argc) benchN = std::atoi(argv[++i]);
    else if (a == "--liquid") liquid = true;
    else if (a == "--bench-scene" && i + 1 < argc) sceneN = std::atoi(argv[++i]);
  }
  // The default of -1 marks the option as not given, so 0 is still a valid count. This returns
  // before an engine exists, so --frames, --shot and --bench-scene have no effect here.
  if (benchN >= 0) return fp::runLiquidBenchmark(benchN, liquid);
  fp::Engine engine;
  try {
    // Naming a shot file changes the whole set-up: headless, 1080 by 1920 and no vsync, against
    // 540 by 960 with vsync for watching.
    auto& render = engine.addSystem<fp::RenderSystem>(
        engine, fp::RenderOptions{.headless = !shot.empty(), .width = shot.empty() ? 540 : 1080,
                                  .height = shot.empty() ? 960 : 1920, .vsync = shot.empty()});
    if (sceneN >= 0) {
      fp::installPhysics(engine);
      fp::Time::setFixedDeltaTime(1.0f / 60.0f);
      fp::buildLiquidBenchmarkScene(engine, sceneN, liquid);
    } else {
      fp::buildRenderSandbox(engine);
    }
    engine.runFrames(frames);
    // Taken only after all frames have run, so --frames decides which moment is saved. A failed
    // save makes the exit code 1.
    if (!shot.empty() && !render.screenshot(shot)) return 1;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  return 0;
}
