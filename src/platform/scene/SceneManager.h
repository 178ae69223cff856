#pragma once
// Loads the game's scenes from their files (assets/scenes/<Name>.scene.json) into the engine.
//
// The build list names the scenes by index: 0 the splash scene, 1 "Menu", then "Loading" and
// "InGame". A load asked for during a frame takes effect at the end of that frame (step 7 of
// Engine::frame); an asynchronous load spreads its work over the frames that follow and takes
// effect at the end of the frame in which it completes. A file with a problem never reaches the
// running game: the load stops with one log line naming the file, object and field, and the
// running scene stays. After each load the scene-loaded subscribers hear of the new scene and its
// build index (after every new object's onCreate and onActivate, before any first frame).
//
// The engine owns the scene manager as a system:
//   engine.addSystem<fp::SceneManager>(engine, assetsDir);

#include <chrono>
#include <filesystem>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/data/SceneLoadOperation.h"
#include "platform/scene/Engine.h"

namespace fp {

class ComponentRegistry;
class SceneLoader;

class SceneManager : public System {
 public:
  using SceneLoadedFn = std::function<void(Scene& scene, int buildIndex)>;

  // Reads components through `registry` (the global one unless a test gives another).
  SceneManager(Engine& engine, std::filesystem::path assetsDir);
  SceneManager(Engine& engine, std::filesystem::path assetsDir, const ComponentRegistry& registry);
  ~SceneManager() override;

  // The scene manager of the running engine; nullptr when it has none.
  static SceneManager* current();

  static std::vector<std::string> defaultBuildList();
  void setBuildList(std::vector<std::string> names) { buildList_ = std::move(names); }
  const std::vector<std::string>& buildList() const { return buildList_; }
  // -1 when the name is not in the build list.
  int buildIndexOf(std::string_view name) const;
  // "scenes/Menu.scene.json", relative to the assets folder.
  static std::string sceneFile(std::string_view name);
  const std::filesystem::path& assetsDir() const { return assetsDir_; }

  // Replaces the running scene at the end of the current frame (with spreadLoads, over the
  // frames that follow while the game is held).
  void loadScene(std::string_view name);
  void loadScene(int buildIndex);
  // Replaces the running scene at once (start-up, tools). Not allowed from inside a frame's
  // hooks; false, with a log line, when the file has a problem.
  bool loadSceneNow(std::string_view name);
  bool loadSceneNow(int buildIndex);
  // Starts loading in slices of `asyncSliceBudget` at the end of each frame.
  std::shared_ptr<SceneLoadOperation> loadSceneAsync(std::string_view name);
  std::shared_ptr<SceneLoadOperation> loadSceneAsync(int buildIndex);
  // Work per frame of an asynchronous load; each frame does at least one unit (a file, an object).
  std::chrono::microseconds asyncSliceBudget{4000};
  // Asynchronous loads parse their file on a worker thread. Runs on a manual clock (scripts at
  // full speed, tests) turn this off, so that a load takes the same frames however fast they go.
  bool parseInBackground = true;
  // When set, each frame of an asynchronous load does this many units of work instead of
  // working for asyncSliceBudget of wall-clock time, so a load lasts the same frames on any
  // machine and in any run: fast runs, the solver and replays set it.
  std::optional<int> asyncSliceUnits;
  // When set, a load asked for with loadScene is built for asyncSliceBudget a frame over the
  // frames that follow, and installed at once in the last, while the engine holds the game
  // (Engine::hold): nothing of the game runs or is drawn meanwhile, so it plays as after a load
  // at the end of the frame, and no frame spends the whole build. A window turns it on; runs
  // that must see the same frames on any machine keep it off.
  bool spreadLoads = false;

  // Returns once the worker that frees finished loads is idle; the solver forks only then.
  void waitForWorkers();

  // Returns a token for unsubscribing. Subscribing or unsubscribing from inside a notification
  // is allowed; it takes effect from the next notification.
  int subscribeSceneLoaded(SceneLoadedFn fn);
  void unsubscribeSceneLoaded(int token);

  // The name of the last scene loaded and its build index.
  const std::string& activeSceneName() const { return activeName_; }
  int activeBuildIndex() const { return activeIndex_; }

 private:
  std::unique_ptr<SceneLoader> makeLoader(const std::string& name, int buildIndex, bool async = false) const;
  bool install(SceneLoader& loader, const std::string& name, int buildIndex);
  std::string nameAt(int buildIndex) const;
  void dispose(std::unique_ptr<SceneLoader> loader);
  void loadSpread(const std::string& name);
  void schedulePump();
  void pump();

  Engine& engine_;
  std::filesystem::path assetsDir_;
  const ComponentRegistry& registry_;
  std::vector<std::string> buildList_ = defaultBuildList();
  std::vector<std::shared_ptr<SceneLoadOperation>> loading_;
  bool pumpScheduled_ = false;
  std::unique_ptr<SceneLoader> spreading_;  // the held load being built
  std::future<void> disposing_;
  std::vector<std::pair<int, SceneLoadedFn>> subscribers_;
  int nextToken_ = 1;
  std::string activeName_;
  int activeIndex_ = -1;
};

}  // namespace fp
