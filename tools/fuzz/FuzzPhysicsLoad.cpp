// libFuzzer target: a scene file loaded into a running engine with the 2D physics, as the game
// loads a level: whatever the loader accepts enters the world, steps 20 frames and is picked at a
// few points. A crash, an assert of the physics engine, a hang or a sanitizer report is a defect.

#include "platform/data/ComponentRegistry.h"
#include "platform/data/SceneLoader.h"
#include "FuzzScratch.h"
#include "platform/log/Log.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"

#include <spdlog/spdlog.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>

namespace {

namespace fs = std::filesystem;

fs::path gDir;
fp::ComponentRegistry* gRegistry = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  gDir = fuzz::quietScratch("scene files into the physics", "physics");
  fs::create_directories(gDir / "scenes");
  static fp::ComponentRegistry registry;
  fp::registerCoreComponents(registry);
  fp::registerPhysicsComponents(registry);
  gRegistry = &registry;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::writeInput(gDir / "scenes" / "Fuzz.scene.json", data, size);
  fp::SceneLoader loader(*gRegistry, gDir, "scenes/Fuzz.scene.json", {});
  loader.runToEnd();
  std::unique_ptr<fp::Scene> scene = loader.takeScene();
  if (!scene) return 0;
  fp::Engine engine;
  engine.physicsWorkers = 1;  // one thread: a finding replays the same way
  fp::installPhysics(engine);
  engine.installScene(std::move(scene));
  for (int frame = 0; frame < 20; ++frame) {
    engine.frame(1.0f / 60.0f);
    (void)fp::Physics2D::overlapPoint({0.0f, static_cast<float>(frame)});
    (void)fp::Physics2D::raycast({-50.0f, static_cast<float>(frame) - 10.0f}, {1, 0}, 100.0f);
  }
  return 0;
}
