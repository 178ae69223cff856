#pragma once
// Builds a scene from its file, detached from the engine, in slices of work so that a load can
// spread over frames. Nothing of a failed load reaches the running game: the loader builds the
// whole scene, resolves every reference, and only then hands the scene over.
//
// The work, in order: parse the file and every prefab it uses (one file a slice), create the
// objects with their components and plain fields (one object a unit), then read the fields that
// hold references, now that every object exists. The format is described in docs/scene-files.md.

#include <chrono>
#include <atomic>
#include <filesystem>
#include <future>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/data/LoadContext.h"
#include "platform/data/SceneDocuments.h"

namespace fp {

class Component;
class ComponentRegistry;
class ComponentTypeBase;
class GameObject;
class Scene;
struct FieldBinding;

class SceneLoader {
 public:
  enum class Kind { Scene, Prefab };
  struct Options {
    Kind kind = Kind::Scene;
    // The game stops at the first problem; the checker collects them all.
    bool stopAtFirstProblem = true;
    std::string sceneName;  // default: "scene" in the file, else the file's stem
    int buildIndex = -1;
    // Parses the main file on a worker thread while frames go on (asynchronous loads).
    bool parseInBackground = false;
  };

  // `file` is relative to `assetsDir`. A Prefab load builds a scene holding one instance, to
  // check the prefab on its own.
  SceneLoader(const ComponentRegistry& registry, std::filesystem::path assetsDir, std::string file, Options options);
  ~SceneLoader();
  SceneLoader(const SceneLoader&) = delete;
  SceneLoader& operator=(const SceneLoader&) = delete;

  // Works for about `budget` (at least one unit of work); true once finished, well or not.
  bool step(std::chrono::microseconds budget);
  // The same, for a fixed number of units of work (at least one), whatever they cost.
  bool stepUnits(int units);
  void runToEnd();

  bool finished() const { return stage_ == Stage::Done; }
  bool failed() const { return !problems_.empty(); }
  // Share of the work done, from 0 to 1; rises monotonically.
  float progress() const;
  const std::vector<LoadProblem>& problems() const { return problems_; }
  const std::string& file() const { return file_; }

  // The finished scene (nullptr after a failure); objects whose file says "keep" are listed.
  std::unique_ptr<Scene> takeScene();
  const std::vector<GameObject*>& keptObjects() const { return kept_; }

 private:
  enum class Stage { ReadFile, ReadPrefabs, Build, Resolve, Done };
  struct PrefabChain;
  struct Task;
  struct PendingField;
  struct Checked {
    Component* component;
    const ComponentTypeBase* type;
    const std::string* file;  // where it is written
  };

  void unit();
  void readMainFile();
  void useMainFile(const SceneDocuments::Document& doc);
  void readNextPrefab();
  void buildNext();
  void resolveNext();
  void resolve(const PendingField& field);
  void runChecks();
  bool withinLimit(glm::vec3 v, float limit, size_t axes, const char* what);
  void finish();

  void queuePrefabsOf(const Json& objectNode);
  bool countAll();
  // Objects that `objectNode` makes, instances included, into `n` (capped just past kMaxObjects).
  // False after a problem: a prefab inside itself, or prefabs nested too deep.
  bool countObjects(const Json& objectNode, size_t& n);
  bool countPrefab(const std::string& file, const Json& doc, size_t& n);
  void checkSiblingNames();
  void buildObject(const Task& task);
  void buildInstance(const Task& task);
  void applyOverrides(const Task& task);
  GameObject* createObject(const Json& node, const Task& task, const std::string& file, bool instanceRoot);
  bool applyProperty(GameObject& object, const std::string& key, const Json& value);
  void applyTransform(GameObject& object, const Json& spec);
  void addComponents(GameObject& object, const Json& list);
  void setFields(Component& component, const ComponentTypeBase& type, const Json& spec);
  void setPlace(const Task& task, const std::string& file, GameObject* object);
  void fail(std::string what) { ctx_.fail(std::move(what)); }

  const ComponentRegistry& registry_;
  std::string file_;
  Options options_;
  SceneDocuments docs_;
  std::vector<LoadProblem> problems_;
  LoadContext ctx_;

  Stage stage_ = Stage::ReadFile;
  bool waiting_ = false;  // the worker thread is still parsing
  // Written by the worker; declared before its future so that it outlives the wait for the worker.
  std::atomic<size_t> parsed_{0};
  std::future<SceneDocuments::Document> parsing_;
  std::unique_ptr<Scene> scene_;
  std::vector<std::string> prefabQueue_;
  std::vector<std::string> prefabsSeen_;
  std::map<std::string, size_t, std::less<>> prefabObjects_;  // objects one instance makes
  std::vector<std::string> counting_;  // the prefab files being counted, outermost first
  std::unique_ptr<Json> selfInstance_;  // a Prefab load's one instance
  std::vector<Task> tasks_;  // a stack: depth first, in file order
  std::vector<PendingField> pending_;  // read when the whole scene exists
  std::map<GameObject*, std::vector<PendingField>> instancePending_;  // read when the instance is whole
  size_t resolved_ = 0;
  std::vector<Checked> checks_;  // components whose type checks them whole at the end
  std::vector<GameObject*> kept_;

  // Progress bookkeeping.
  size_t bytesKnown_ = 0, bytesRead_ = 0;
  size_t objectsTotal_ = 0, objectsBuilt_ = 0;
  mutable float shown_ = 0;
};

}  // namespace fp
