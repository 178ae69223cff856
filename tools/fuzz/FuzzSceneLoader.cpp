// libFuzzer target: the scene loader and checker on any bytes. The input is written both as a
// scene file and as a prefab file beside it, so that it can instance itself, and is loaded as each
// (the checker's way: every problem collected). A crash, a hang or a sanitizer report is a defect.

#include "platform/data/ComponentRegistry.h"
#include "platform/data/SceneLoader.h"
#include "FuzzScratch.h"
#include "platform/log/Log.h"
#include "platform/physics/PhysicsComponents.h"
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

void load(const std::string& file, fp::SceneLoader::Kind kind) {
  fp::SceneLoader::Options options;
  options.kind = kind;
  options.stopAtFirstProblem = false;
  fp::SceneLoader loader(*gRegistry, gDir, file, options);
  loader.runToEnd();
  for (const fp::LoadProblem& p : loader.problems()) (void)p.text();
  (void)loader.takeScene();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  gDir = fuzz::quietScratch("the scene loader", "scene");
  fs::create_directories(gDir / "scenes");
  fs::create_directories(gDir / "prefabs");
  static fp::ComponentRegistry registry;
  fp::registerCoreComponents(registry);
  fp::registerPhysicsComponents(registry);
  gRegistry = &registry;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::writeInput(gDir / "scenes" / "Fuzz.scene.json", data, size);
  fuzz::writeInput(gDir / "prefabs" / "Fuzz.prefab.json", data, size);
  load("scenes/Fuzz.scene.json", fp::SceneLoader::Kind::Scene);
  load("prefabs/Fuzz.prefab.json", fp::SceneLoader::Kind::Prefab);
  return 0;
}
