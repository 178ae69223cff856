#pragma once
// An asynchronous scene load in progress, as SceneManager::loadSceneAsync hands it out. A
// sequence can wait for it: `co_await SceneManager::current()->loadSceneAsync("InGame");`

#include <memory>
#include <string>

namespace fp {

class SceneLoader;

class SceneLoadOperation {
 public:
  SceneLoadOperation(std::string sceneName, int buildIndex);
  ~SceneLoadOperation();

  // True once the scene has replaced the running one, or the load has failed.
  bool isDone() const { return done_; }
  // Share of the work done, 0 to 1; 1 only when done.
  float progress() const { return progress_; }
  bool failed() const { return !error_.empty(); }
  // The problem that stopped the load, with file, object path and field.
  const std::string& error() const { return error_; }
  const std::string& sceneName() const { return sceneName_; }
  int buildIndex() const { return buildIndex_; }

 private:
  friend class SceneManager;
  std::string sceneName_;
  int buildIndex_;
  std::unique_ptr<SceneLoader> loader_;
  bool done_ = false;
  float progress_ = 0.0f;
  std::string error_;
};

}  // namespace fp
