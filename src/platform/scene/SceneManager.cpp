/*
 * Turns a scene name or build index into a SceneLoader, runs it, and hands the built scene to the
 * engine. A synchronous load runs the loader to its end in one call. A spread load steps one
 * loader inside an engine hold, and asynchronous loads sit in a shared list that an end-of-frame
 * pump steps until each is done. All three paths finish the same way: install first, which swaps
 * the scene and notifies subscribers or leaves the running scene alone on failure, then dispose,
 * which frees the loader on a worker.
 */
#include "platform/scene/SceneManager.h"

#include <algorithm>

#include "platform/data/ComponentRegistry.h"
#include "platform/data/SceneLoader.h"
#include "platform/jobs/Threads.h"
#include "platform/log/Log.h"

namespace fp {

SceneLoadOperation::SceneLoadOperation(std::string sceneName, int buildIndex)
    : sceneName_(std::move(sceneName)), buildIndex_(buildIndex) {}

// Defined where SceneLoader.h is included, because destroying the held loader needs its complete
// type.
SceneLoadOperation::~SceneLoadOperation() = default;

SceneManager::SceneManager(Engine& engine, std::filesystem::path assetsDir)
    : SceneManager(engine, std::move(assetsDir), ComponentRegistry::global()) {}

// The registry is held by reference and read by each later load, so it must outlive the manager.
SceneManager::SceneManager(Engine& engine, std::filesystem::path assetsDir, const ComponentRegistry& registry)
    : engine_(engine), assetsDir_(std::move(assetsDir)), registry_(registry) {}

// Waits so that no worker is still freeing a loader once the manager is gone.
SceneManager::~SceneManager() {
  if (disposing_.valid()) disposing_.wait();
}

SceneManager* SceneManager::current() {
  Engine* e = Engine::current();
  return e ? e->system<SceneManager>() : nullptr;
}

std::vector<std::string> SceneManager::defaultBuildList() { return {"Splash", "Menu", "Loading", "InGame"}; }

// The first match wins if a name is listed twice. With the default list "Loading" gives 2, and an
// unknown name gives -1.
int SceneManager::buildIndexOf(std::string_view name) const {
  auto it = std::find(buildList_.begin(), buildList_.end(), name);
  return it == buildList_.end() ? -1 : static_cast<int>(it - buildList_.begin());
}

std::string SceneManager::sceneFile(std::string_view name) { return "scenes/" + std::string(name) + ".scene.json"; }

// An index out of range yields an empty string, which callers take as "no such scene".
std::string SceneManager::nameAt(int buildIndex) const {
  if (buildIndex < 0 || buildIndex >= static_cast<int>(buildList_.size())) {
    log::error("scene load: no scene at build index {} (the build list has {})", buildIndex, buildList_.size());
    return {};
  }
  return buildList_[buildIndex];
}

std::unique_ptr<SceneLoader> SceneManager::makeLoader(const std::string& name, int buildIndex, bool async) const {
  SceneLoader::Options options;
  // Parsing moves to a worker only when the load is asynchronous, the setting allows it and
  // threads exist; otherwise it happens within the loader's own steps.
  options.parseInBackground = async && parseInBackground && threadsAvailable();
  options.sceneName = name;
  options.buildIndex = buildIndex;
  return std::make_unique<SceneLoader>(registry_, assetsDir_, sceneFile(name), options);
}

// Expects a loader that has run to its end. On failure it returns before touching the engine, so
// the old scene, active name and index all stay as they were.
bool SceneManager::install(SceneLoader& loader, const std::string& name, int buildIndex) {
  if (loader.failed()) {
    log::error("scene '{}' not loaded: {}", name, loader.problems().front().text());
    return false;
  }
  // The kept objects are listed before takeScene hands the scene away, and registered with the
  // engine only after the scene is in. Installing can destroy some of them, hence the destroyed()
  // test.
  const std::vector<GameObject*> kept = loader.keptObjects();
  std::unique_ptr<Scene> scene = loader.takeScene();
  engine_.installScene(std::move(scene));
  for (GameObject* o : kept)
    if (!o->destroyed()) engine_.keep(*o);
  // Set before the subscribers run, so a callback that asks for the active scene gets the new one.
  activeName_ = name;
  activeIndex_ = buildIndex;
  log::debug("scene '{}' loaded (build index {})", name, buildIndex);
  // Callbacks may change the live list, so the loop walks a copy. One added meanwhile is not in
  // the copy and waits for the next load; one removed before its turn fails the token check and is
  // not called.
  const auto subscribers = subscribers_;
  for (auto& [token, fn] : subscribers) {
    const bool still = std::any_of(subscribers_.begin(), subscribers_.end(), [t = token](auto& s) { return s.first == t; });
    if (still) fn(engine_.scene(), buildIndex);
  }
  return true;
}

bool SceneManager::loadSceneNow(std::string_view name) {
  const int index = buildIndexOf(name);
  if (index < 0) {
    log::error("scene '{}' is not in the build list", name);
    return false;
  }
  auto loader = makeLoader(std::string(name), index);
  loader->runToEnd();
  const bool ok = install(*loader, std::string(name), index);
  dispose(std::move(loader));
  return ok;
}

bool SceneManager::loadSceneNow(int buildIndex) {
  const std::string name = nameAt(buildIndex);
  return !name.empty() && loadSceneNow(name);
}

void SceneManager::loadScene(std::string_view name) {
  // The name is copied into the call because the view's text may be gone by the end of the frame.
  // spreadLoads is also read then, not at the time of the request.
  engine_.afterFrame([this, n = std::string(name)] {
    if (spreadLoads)
      loadSpread(n);
    else
      loadSceneNow(n);
  });
}

void SceneManager::loadScene(int buildIndex) {
  engine_.afterFrame([this, buildIndex] {
    if (!spreadLoads) {
      loadSceneNow(buildIndex);
    } else if (const std::string name = nameAt(buildIndex); !name.empty()) {
      loadSpread(name);
    }
  });
}

void SceneManager::loadSpread(const std::string& name) {
  const int index = buildIndexOf(name);
  if (index < 0) {
    log::error("scene '{}' is not in the build list", name);
    return;
  }
  // Called at the end of a frame: the engine holds the frames after it (and the end-of-frame
  // calls after this one) until the scene is in.
  engine_.hold([this, name, index] {
    if (!spreading_) spreading_ = makeLoader(name, index, true);
    if (!spreading_->step(asyncSliceBudget)) return false;
    install(*spreading_, name, index);
    dispose(std::move(spreading_));
    return true;
  });
}

// An unknown name still returns an operation, already done and carrying its error, so a sequence
// waiting on it goes on instead of hanging.
std::shared_ptr<SceneLoadOperation> SceneManager::loadSceneAsync(std::string_view name) {
  const int index = buildIndexOf(name);
  auto op = std::make_shared<SceneLoadOperation>(std::string(name), index);
  if (index < 0) {
    op->error_ = "scene '" + std::string(name) + "' is not in the build list";
    log::error("{}", op->error_);
    op->done_ = true;
    return op;
  }
  op->loader_ = makeLoader(op->sceneName_, index, true);
  // The list shares ownership, so the load goes on even if the caller drops the returned pointer.
  loading_.push_back(op);
  schedulePump();
  return op;
}

std::shared_ptr<SceneLoadOperation> SceneManager::loadSceneAsync(int buildIndex) {
  const std::string name = nameAt(buildIndex);
  if (name.empty()) {
    auto op = std::make_shared<SceneLoadOperation>("", buildIndex);
    op->error_ = "no scene at build index " + std::to_string(buildIndex);
    op->done_ = true;
    return op;
  }
  return loadSceneAsync(name);
}

// However many loads are started in a frame, the flag lets just one pump be queued.
void SceneManager::schedulePump() {
  if (pumpScheduled_) return;
  pumpScheduled_ = true;
  engine_.afterFrame([this] {
    // Cleared before pumping so that pump, or a load started while it installs, can queue the next
    // one.
    pumpScheduled_ = false;
    pump();
  });
}

void SceneManager::pump() {
  // Installing may start further loads (a new scene's hooks); work on a copy of the list.
  const auto ops = loading_;
  for (auto& op : ops) {
    SceneLoader& loader = *op->loader_;
    // Each unfinished load gets its own slice, so two loads with a 4000 microsecond budget can
    // take about 8000 in one frame.
    const bool done = asyncSliceUnits ? loader.stepUnits(*asyncSliceUnits) : loader.step(asyncSliceBudget);
    if (!done) {
      op->progress_ = loader.progress();
      continue;
    }
    if (install(loader, op->sceneName_, op->buildIndex_)) {
      op->progress_ = 1.0f;
    } else {
      op->error_ = loader.problems().front().text();
    }
    // Marked done on success and failure alike; error_ tells them apart.
    op->done_ = true;
    dispose(std::move(op->loader_));
    std::erase(loading_, op);
  }
  if (!loading_.empty()) schedulePump();
}

void SceneManager::waitForWorkers() {
  if (disposing_.valid()) disposing_.wait();
}

void SceneManager::dispose(std::unique_ptr<SceneLoader> loader) {
  // Freeing a large parsed file takes tens of milliseconds: a frame's worth. A worker does it.
  if (disposing_.valid()) disposing_.wait();
  if (!threadsAvailable()) return;  // the loader goes here
  disposing_ = std::async(std::launch::async, [done = std::move(loader)]() mutable { done.reset(); });
}

int SceneManager::subscribeSceneLoaded(SceneLoadedFn fn) {
  // Tokens count up from 1 and are not reused, so an old token cannot remove a later subscriber.
  const int token = nextToken_++;
  subscribers_.emplace_back(token, std::move(fn));
  return token;
}

void SceneManager::unsubscribeSceneLoaded(int token) {
  std::erase_if(subscribers_, [token](auto& s) { return s.first == token; });
}

}  // namespace fp
