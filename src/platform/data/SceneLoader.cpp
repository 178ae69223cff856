/*
 * Turns a scene or prefab document into a tree of GameObjects, in small units of work so that a
 * caller can spread a load over time. unit() goes through the stages in order: read the main file,
 * read the prefabs it reaches, build objects from a last-in first-out task stack, then read
 * references and run the component checks. Values are read through ctx_, which also carries the
 * place for messages, so the place has to be set before a read. Tasks and pending fields point
 * into documents that docs_ keeps. One recorded problem fails the load, and finish() then drops
 * the scene.
 */
#include "platform/data/SceneLoader.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <sstream>

#include "platform/data/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/WorldLimits.h"

namespace fp {

// The prefab files being instanced around a node, innermost first; a prefab inside itself is an error.
struct SceneLoader::PrefabChain {
  std::string file;
  // Shared, so tasks made from the same instance use one chain instead of copying the list of
  // files.
  std::shared_ptr<const PrefabChain> up;
};

// One piece of building work. Tasks are taken from the back of tasks_, so whatever must happen
// first is pushed last.
struct SceneLoader::Task {
  // Overrides: the instance's overrides from the outer file. InstanceDone: the instance's own
  // references can be read (before the outer file renames anything inside it).
  enum class Kind { Object, Overrides, InstanceDone };
  Kind kind = Kind::Object;
  // Points into a parsed document or selfInstance_, both of which must stay in place until the
  // task has run.
  const Json* node = nullptr;
  GameObject* parent = nullptr;       // nullptr: the scene's top level
  GameObject* base = nullptr;         // where relative references start; nullptr: the scene
  const std::string* file = nullptr;  // the file the node is written in
  std::shared_ptr<const PrefabChain> chain;
  GameObject* target = nullptr;  // Overrides, InstanceDone: the instance's root
  int depth = 0;                 // of the object made: 0 at the scene's top level
};

// A field that holds references, put aside until the objects it may name exist. The pointers lead
// into the scene being built, the kept documents and the registry, so the record owns nothing.
struct SceneLoader::PendingField {
  Component* component;
  const FieldBinding* binding;
  const Json* value;
  const std::string* file;
  const std::string* typeName;
  GameObject* base;
};

namespace {

// Shares of the progress bar, after what the load of a large game scene spends on each.
constexpr float kParseShare = 0.4f;
// With the parse share this leaves 0.1 for reading references; progress() works that rest out, so
// the two must stay below 1 together.
constexpr float kBuildShare = 0.5f;
// Limits how many prefab files countPrefab() may have open inside one another, and with that its
// recursion.
constexpr size_t kMaxPrefabDepth = 32;
// Far beyond the game scene (7,218 objects, about 12 levels deep); a file past either is refused
// before anything is built, so a prefab instancing another twice, 21 times over, cannot make 2^21.
constexpr size_t kMaxObjects = 100000;
// Depth 0 is the top level, so an object at depth 100 is still built and one at 101 is refused.
constexpr int kMaxObjectDepth = 100;

// A name that a path could not reach ("A/B" reads as two names, ".." as the parent), or that
// cannot be told apart in a message or a script step (" ", "Pin ", a tab or a line break).
bool pathSafeName(const std::string& name) {
  // Takes an unsigned char because the bytes of a UTF-8 name could be negative as plain char and
  // would then count as below 0x20.
  const auto space = [](unsigned char c) { return c == ' ' || c < 0x20 || c == 0x7f; };
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
         !space(static_cast<unsigned char>(name.front())) && !space(static_cast<unsigned char>(name.back())) &&
         std::none_of(name.begin(), name.end(), [](unsigned char c) { return c < 0x20 || c == 0x7f; });
}

// Ends in "got " because the callers append the refused value.
constexpr const char* kNameRule =
    "a name is not empty, '.' or '..' and holds no '/' (nor control characters, nor spaces at either end), got ";

// A reference from the scene's top level ("/Canvas") inside a value: it waits for the whole scene.
bool mentionsSceneTop(const Json& v) {
  // Looks through nested lists and objects, since a field may hold a list of references. The
  // recursion is bounded by the nesting limit of the JSON reader.
  if (v.is_array()) {
    for (auto& e : v)
      if (mentionsSceneTop(e)) return true;
  } else if (v.is_object()) {
    auto r = v.find("ref");
    if (r != v.end() && r->is_string() && r->get_ref<const std::string&>().starts_with('/')) return true;
    for (auto& [k, e] : v.items())
      if (k != "ref" && mentionsSceneTop(e)) return true;
  }
  return false;
}

// Keys that createObject() or its callers deal with themselves; a key outside this set goes to
// applyProperty(), which reports the ones it does not know.
bool isStructureKey(std::string_view key) {
  return key == "name" || key == "components" || key == "children" || key == "prefab" || key == "overrides";
}

std::string fieldList(const ComponentTypeBase& type) {
  std::string out;
  for (auto& f : type.fields()) out += (out.empty() ? "" : ", ") + f.name;
  return out.empty() ? "it has none" : "fields: " + out;
}

}  // namespace

SceneLoader::SceneLoader(const ComponentRegistry& registry, std::filesystem::path assetsDir, std::string file,
                         Options options)
    : registry_(registry),
      file_(std::move(file)),
      options_(std::move(options)),
      docs_(std::move(assetsDir)),
      ctx_(registry, problems_) {
  // Starts with the main file alone; queuePrefabsOf() adds the size of a prefab file when it
  // queues it.
  bytesKnown_ = docs_.sizeOf(file_);
  // A prefab checked on its own has no surrounding scene, so paths from the scene's top level
  // cannot be followed.
  ctx_.standalone = options_.kind == Kind::Prefab;
}

// Destroying a loader while its file is still being parsed waits for the worker, because the
// future comes from std::async.
SceneLoader::~SceneLoader() = default;

// Does at least one unit even with a budget of zero. The clock is read between units, so one long
// unit, such as parsing a big prefab, can overrun the budget. It gives up early while the
// background parse is still running.
bool SceneLoader::step(std::chrono::microseconds budget) {
  const auto start = std::chrono::steady_clock::now();
  do {
    waiting_ = false;
    unit();
  } while (!finished() && !waiting_ && std::chrono::steady_clock::now() - start < budget);
  return finished();
}

// The same as step() but counted in units rather than time; a count below 1 is taken as 1.
bool SceneLoader::stepUnits(int units) {
  for (int n = 0; n < std::max(units, 1) && !finished(); ++n) {
    waiting_ = false;
    unit();
    if (waiting_) break;
  }
  return finished();
}

void SceneLoader::runToEnd() {
  while (!finished()) {
    // Blocks here instead of spinning on unit() while the worker parses. The future stops being
    // valid once readMainFile() has taken its result.
    if (parsing_.valid()) parsing_.wait();
    unit();
  }
}

// Combines the three shares and never goes back, although the known size grows as prefabs are
// found. With a main file of 100 bytes read, the bar stands at 0.4; finding a prefab of 100 bytes
// more makes the raw value 0.4 * 100/200 = 0.2, and 0.4 is still shown. A failed load also ends at
// 1.
float SceneLoader::progress() const {
  if (stage_ == Stage::Done) return shown_ = 1.0f;
  // While the main file is read the count comes from the worker through an atomic; afterwards
  // bytesRead_ has the finished files.
  const size_t read = stage_ == Stage::ReadFile ? parsed_.load(std::memory_order_relaxed) : bytesRead_;
  const float parse = bytesKnown_ ? std::min(1.0f, float(read) / float(bytesKnown_)) : 0.0f;
  // Compares stages by their order in the enum, so a new stage has to be declared in its place in
  // the sequence.
  float build = stage_ > Stage::Build ? 1.0f : 0.0f;
  if (stage_ == Stage::Build && objectsTotal_) build = std::min(1.0f, float(objectsBuilt_) / float(objectsTotal_));
  float refs = 0.0f;
  if (stage_ == Stage::Resolve && !pending_.empty()) refs = float(resolved_) / float(pending_.size());
  const float p = kParseShare * (stage_ > Stage::ReadPrefabs ? 1.0f : parse) + kBuildShare * build +
                  (1.0f - kParseShare - kBuildShare) * refs;
  shown_ = std::max(shown_, std::min(p, 0.999f));
  return shown_;
}

// Gives the scene away, so a second call returns null. The kept list holds raw pointers into that
// scene and is emptied here: a caller that needs it has to read it before.
std::unique_ptr<Scene> SceneLoader::takeScene() {
  if (!finished() || failed()) return nullptr;
  kept_.clear();
  return std::move(scene_);
}

// Does one unit for the current stage. The stop at the first problem is tested after the unit, so
// a single unit may still record several problems.
void SceneLoader::unit() {
  switch (stage_) {
    case Stage::ReadFile: readMainFile(); break;
    case Stage::ReadPrefabs: readNextPrefab(); break;
    case Stage::Build: buildNext(); break;
    case Stage::Resolve: resolveNext(); break;
    case Stage::Done: return;
  }
  if (options_.stopAtFirstProblem && failed()) finish();
}

// Ends the load either way. Safe to reach twice in one unit, as when useMainFile() fails and
// unit() then sees the failure: the second pass finds everything empty.
void SceneLoader::finish() {
  stage_ = Stage::Done;
  tasks_.clear();
  checks_.clear();
  pending_.clear();
  instancePending_.clear();
  if (failed()) {
    // These pointers lead into the scene, so they go before it does.
    kept_.clear();
    scene_.reset();
  }
}

// --- reading files -----------------------------------------------------------------------------

void SceneLoader::readMainFile() {
  if (!options_.parseInBackground) {
    // Without the background option the whole file is read and parsed within this one unit.
    useMainFile(docs_.load(file_));
    return;
  }
  if (!parsing_.valid())
    parsing_ = std::async(std::launch::async, [dir = docs_.assetsDir(), file = file_, consumed = &parsed_] {
      return SceneDocuments::read(dir, file, consumed);
    });
  // A wait of zero is a poll. Setting waiting_ makes step() and stepUnits() return to the caller
  // instead of asking again at once.
  if (parsing_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
    waiting_ = true;
    return;
  }
  // The document enters docs_ on the loader's own thread; the worker works on copies of the names
  // and shares just the byte counter.
  useMainFile(docs_.store(parsing_.get()));
}

// Checks the shape of the main document, creates the empty scene and fills the task stack with the
// top-level objects. Prefabs are queued from the same nodes, so they are read before building
// starts.
void SceneLoader::useMainFile(const SceneDocuments::Document& doc) {
  bytesRead_ += doc.bytes;
  ctx_.file = file_;
  if (!doc.json) {
    fail(doc.error);
    finish();
    return;
  }
  stage_ = Stage::ReadPrefabs;
  // Two stems take off both endings: "scenes/Menu.scene.json" gives "Menu.scene", then "Menu".
  std::string name = options_.sceneName.empty() ? std::filesystem::path(file_).stem().stem().string() : options_.sceneName;
  if (options_.kind == Kind::Prefab) {
    scene_ = std::make_unique<Scene>(name, options_.buildIndex);
    // Checked on its own, a prefab is a scene holding one instance of it.
    selfInstance_ = std::make_unique<Json>(Json{{"prefab", file_}});
    const Json* self = selfInstance_.get();
    // The node belongs to selfInstance_, not to a document, so that member has to live as long as
    // the task may be used.
    tasks_.push_back({Task::Kind::Object, self, nullptr, nullptr, &doc.file, nullptr, nullptr});
    queuePrefabsOf(*self);
    return;
  }
  const Json& top = *doc.json;
  // contains() has to come before the lookup, since [] with a missing key is undefined on a const
  // document.
  if (!top.is_object() || !top.contains("objects") || !top["objects"].is_array()) {
    fail("a scene file is an object {\"objects\": [...]}, got " + detail::describeJson(top));
    finish();
    return;
  }
  for (auto& [key, v] : top.items()) {
    if (key == "scene") {
      // A name passed in the options wins over the one in the file.
      if (v.is_string() && options_.sceneName.empty())
        name = v.get<std::string>();
      else if (!v.is_string())
        fail("\"scene\" must be the scene's name, got " + detail::describeJson(v));
    } else if (key != "objects") {
      fail("unknown key '" + key + "' at the top of a scene file (use \"scene\" and \"objects\")");
    }
  }
  scene_ = std::make_unique<Scene>(name, options_.buildIndex);
  const Json& objects = top["objects"];
  // Pushed from last to first, so that taking tasks from the back builds the objects in file
  // order: A, B, C go in as C, B, A.
  for (size_t i = objects.size(); i-- > 0;)
    tasks_.push_back({Task::Kind::Object, &objects[i], nullptr, nullptr, &doc.file, nullptr, nullptr});
  for (auto& o : objects) queuePrefabsOf(o);
}

// Finds prefab files named in a node and in its children. A file already seen is not queued again,
// which also ends the walk when prefabs name each other in a circle; reporting the circle is left
// to countAll().
void SceneLoader::queuePrefabsOf(const Json& top) {
  std::vector<const Json*> nodes{&top};  // a stack, not recursion: the depth comes from files
  while (!nodes.empty()) {
    const Json& node = *nodes.back();
    nodes.pop_back();
    if (!node.is_object()) continue;
    if (auto p = node.find("prefab"); p != node.end() && p->is_string()) {
      const std::string file = p->get<std::string>();
      if (std::find(prefabQueue_.begin(), prefabQueue_.end(), file) == prefabQueue_.end() &&
          std::find(prefabsSeen_.begin(), prefabsSeen_.end(), file) == prefabsSeen_.end()) {
        prefabsSeen_.push_back(file);
        // A document that is already parsed, such as the prefab being checked, is searched at
        // once. One that failed to parse is passed over here and reported where it is instanced.
        if (const auto* doc = docs_.find(file); doc && doc->json) {
          nodes.push_back(doc->json.get());
        } else if (!doc) {
          prefabQueue_.push_back(file);
          bytesKnown_ += docs_.sizeOf(file);
        }
      }
    }
    if (auto c = node.find("children"); c != node.end() && c->is_array())
      for (auto& child : *c) nodes.push_back(&child);
  }
}

// Reads one prefab per unit, so a caller gets control back between files. A file just read may
// queue more; when the queue is empty the counts are checked and building can start.
void SceneLoader::readNextPrefab() {
  if (prefabQueue_.empty()) {
    if (!countAll()) {
      finish();
      return;
    }
    stage_ = Stage::Build;
    return;
  }
  const std::string file = prefabQueue_.back();
  prefabQueue_.pop_back();
  // A failure is not reported at this point, as buildInstance() can name the object that asked for
  // the file.
  const SceneDocuments::Document& doc = docs_.load(file);
  bytesRead_ += doc.bytes;
  if (doc.json) queuePrefabsOf(*doc.json);
}

// Cycles and counts before anything is built: a prefab inside itself would never end, and a
// count per prefab file (not per instance) keeps this linear in the size of the files.
bool SceneLoader::countAll() {
  // Problems found while counting belong to the file as a whole, so anything left from an earlier
  // place is cleared.
  ctx_.file = file_;
  ctx_.from.clear();
  ctx_.objectPath.clear();
  ctx_.object = nullptr;
  ctx_.child.clear();
  ctx_.component.clear();
  ctx_.field.clear();
  objectsTotal_ = 0;
  // At this stage tasks_ holds just the top-level objects, since nothing has been built yet.
  for (auto& t : tasks_) {
    size_t n = 0;
    if (!countObjects(*t.node, n)) return false;
    // The sum stops at one above the limit: enough to know it is too large, and it cannot overflow
    // however often prefabs multiply.
    objectsTotal_ = std::min(kMaxObjects + 1, objectsTotal_ + n);
  }
  if (objectsTotal_ > kMaxObjects) {
    fail("the file makes more than " + std::to_string(kMaxObjects) +
         " objects with its prefab instances; split it or instance less");
    return false;
  }
  return true;
}

// Counts the objects a node will make. An instance stands for the whole count of its prefab, whose
// root is the instance itself, and its own children are added: a prefab of 3 objects with 2 extra
// children makes 5. Returns false only after a cycle or too deep a nesting was reported; too many
// objects is left to countAll().
bool SceneLoader::countObjects(const Json& top, size_t& n) {
  n = 0;
  std::vector<const Json*> nodes{&top};
  while (!nodes.empty() && n <= kMaxObjects) {
    const Json& node = *nodes.back();
    nodes.pop_back();
    // Also the count for an instance whose prefab could not be read; the failure is reported
    // during building.
    size_t made = 1;
    if (node.is_object()) {
      if (auto p = node.find("prefab"); p != node.end() && p->is_string()) {
        const std::string& file = p->get_ref<const std::string&>();
        if (const auto* doc = docs_.find(file); doc && doc->json && !countPrefab(file, *doc->json, made))
          return false;
      }
      if (auto c = node.find("children"); c != node.end() && c->is_array())
        for (auto& child : *c) nodes.push_back(&child);
    }
    n = std::min(kMaxObjects + 1, n + made);
  }
  return true;
}

// Counts a prefab file once and remembers the result. counting_ is the stack of files now being
// counted, so meeting a file that is on it means the prefab contains itself.
bool SceneLoader::countPrefab(const std::string& file, const Json& doc, size_t& n) {
  if (auto known = prefabObjects_.find(file); known != prefabObjects_.end()) {
    n = known->second;
    return true;
  }
  const auto chainText = [this](auto from, const std::string& last) {
    std::string text;
    // Starts at the first appearance of the repeated file: with Main, A and B open and A met
    // again, the text is "A -> B -> A".
    for (auto i = from; i != counting_.end(); ++i) text += *i + " -> ";
    return text + last;
  };
  // Names the prefab file that holds the instance, or nothing when the instance is in the main
  // file.
  ctx_.from = counting_.empty() ? std::string() : counting_.back();
  if (auto at = std::find(counting_.begin(), counting_.end(), file); at != counting_.end()) {
    fail("prefab '" + file + "' contains an instance of itself (" + chainText(at, file) + ")");
    return false;
  }
  if (counting_.size() >= kMaxPrefabDepth) {
    fail("prefab instances nested deeper than " + std::to_string(kMaxPrefabDepth) + " files (" +
         chainText(counting_.begin(), file) + ")");
    return false;
  }
  counting_.push_back(file);
  const bool ok = countObjects(doc, n);
  // Taken off again before the result is stored, so the same prefab used elsewhere, side by side,
  // is no cycle.
  counting_.pop_back();
  ctx_.from.clear();
  if (ok) prefabObjects_.emplace(file, n);
  return ok;
}

// --- building objects --------------------------------------------------------------------------

void SceneLoader::buildNext() {
  // An empty stack means that overrides have been applied as well, so sibling names are final when
  // they are checked.
  if (tasks_.empty()) {
    checkSiblingNames();
    stage_ = Stage::Resolve;
    return;
  }
  // A copy, because building pushes new tasks and that may move the stack's storage.
  const Task task = tasks_.back();
  tasks_.pop_back();
  if (task.kind == Task::Kind::Overrides) {
    applyOverrides(task);
    return;
  }
  if (task.kind == Task::Kind::InstanceDone) {
    auto it = instancePending_.find(task.target);
    if (it == instancePending_.end()) return;
    // The list is taken out of the map before it is read, so the entry is gone once the instance
    // is complete.
    const std::vector<PendingField> fields = std::move(it->second);
    instancePending_.erase(it);
    for (const PendingField& p : fields) resolve(p);
    return;
  }
  // Counts object tasks, not override or completion tasks, to match what countAll() added up for
  // the progress bar.
  ++objectsBuilt_;
  if (task.depth > kMaxObjectDepth) {
    setPlace(task, *task.file, task.parent);
    fail("objects nested deeper than " + std::to_string(kMaxObjectDepth) + " levels");
    return;
  }
  if (task.node->is_object() && task.node->contains("prefab")) {
    buildInstance(task);
    return;
  }
  GameObject* object = createObject(*task.node, task, *task.file, false);
  // An object that could not be made takes its children with it, so they are neither built nor
  // checked.
  if (!object) return;
  if (auto c = task.node->find("children"); c != task.node->end())
    for (size_t i = c->size(); i-- > 0;)
      tasks_.push_back({Task::Kind::Object, &(*c)[i], object, task.base, task.file, task.chain, nullptr, task.depth + 1});
}

// Sets the place for messages and the start of reference lookup together. ctx_.from stays empty
// for the main file, which setFields() and addComponents() rely on to tell which file a value was
// written in.
void SceneLoader::setPlace(const Task& task, const std::string& file, GameObject* object) {
  ctx_.file = file_;
  ctx_.from = file == file_ ? std::string() : file;
  ctx_.objectPath.clear();
  ctx_.object = object;
  ctx_.child.clear();
  ctx_.component.clear();
  ctx_.field.clear();
  ctx_.scene = scene_.get();
  ctx_.base = task.base;
}

// Makes one object from a node, without its children, which the caller queues. Returns null when
// the node, its name or its children have the wrong form; a wrong property or component is
// recorded and the object stays, so its children can still be checked.
GameObject* SceneLoader::createObject(const Json& node, const Task& task, const std::string& file, bool instanceRoot) {
  setPlace(task, file, task.parent);
  if (!node.is_object()) {
    fail("an object is written as {\"name\": ..., ...}, got " + detail::describeJson(node));
    return nullptr;
  }
  std::string name = "GameObject";
  if (auto n = node.find("name"); n != node.end()) {
    if (!n->is_string()) {
      ctx_.field = "name";
      fail("expected a string, got " + detail::describeJson(*n));
      return nullptr;
    }
    name = n->get<std::string>();
    if (!pathSafeName(name)) {
      ctx_.field = "name";
      fail(kNameRule + n->dump());
      return nullptr;
    }
  }
  if (auto c = node.find("children"); c != node.end() && !c->is_array()) {
    // The object does not exist yet, so its path is put together by hand.
    ctx_.objectPath = task.parent ? task.parent->path() + "/" + name : name;
    ctx_.field = "children";
    fail("expected a list of objects, got " + detail::describeJson(*c));
    return nullptr;
  }
  auto owned = std::make_unique<GameObject>(name);
  // The object joins the tree before its settings are read, so that messages can give its path.
  GameObject& object = task.parent ? task.parent->adoptChild(std::move(owned)) : scene_->adoptRoot(std::move(owned));
  Task own = task;
  // References in a prefab start from its root, and that root exists only from here on.
  if (instanceRoot) own.base = &object;
  setPlace(own, file, &object);
  for (auto& [key, v] : node.items()) {
    if (key == "prefab" || key == "overrides") {
      fail("a prefab's root object cannot itself be a prefab instance");
    } else if (key == "components") {
      addComponents(object, v);
    } else if (!isStructureKey(key)) {
      // The name was applied at creation and the children are left to the caller, so neither gets
      // here.
      applyProperty(object, key, v);
    }
  }
  return &object;
}

// Sets one property, for new objects, instance settings and overrides alike. These run in that
// order and the last one wins: layer 3 in the prefab, 5 on the instance and 7 in an override for
// "." leaves 7. A value of the wrong form is reported and the object keeps what it had.
bool SceneLoader::applyProperty(GameObject& object, const std::string& key, const Json& v) {
  ctx_.field = key;
  if (key == "name") {
    if (!v.is_string()) return fail("expected a string, got " + detail::describeJson(v)), false;
    if (!pathSafeName(v.get<std::string>()))
      return fail(kNameRule + v.dump()), false;
    object.setName(v.get<std::string>());
  } else if (key == "tag") {
    if (!v.is_string()) return fail("expected a string, got " + detail::describeJson(v)), false;
    object.setTag(v.get<std::string>());
  } else if (key == "layer") {
    int layer = 0;
    if (!ValueCodec<int>::read(v, layer, ctx_)) return false;
    if (layer < 0 || layer > 31) return fail("a layer is 0 to 31, got " + v.dump()), false;
    object.setLayer(layer);
  } else if (key == "active") {
    bool active = true;
    if (!ValueCodec<bool>::read(v, active, ctx_)) return false;
    object.setActive(active);
  } else if (key == "keep") {
    bool keep = false;
    if (!ValueCodec<bool>::read(v, keep, ctx_)) return false;
    // Removed before it may be added, so an object is in the list once at most and a later setting
    // can take it out again.
    std::erase(kept_, &object);
    if (keep) kept_.push_back(&object);
  } else if (key == "transform") {
    applyTransform(object, v);
  } else {
    // With the field cleared, the message points at the object; the key is in the text.
    ctx_.field.clear();
    fail("unknown key '" + key + "' (an object has name, tag, layer, active, keep, transform, components, children)");
    return false;
  }
  ctx_.field.clear();
  return true;
}

// Reads position, rotation and scale independently: a bad one is reported and leaves that part
// alone while the others still apply.
void SceneLoader::applyTransform(GameObject& object, const Json& spec) {
  Transform& t = object.transform();
  if (!spec.is_object()) {
    ctx_.field = "transform";
    fail("expected {\"position\": ..., \"rotation\": ..., \"scale\": ...}, got " + detail::describeJson(spec));
    return;
  }
  for (auto& [key, v] : spec.items()) {
    ctx_.field = "transform." + key;
    if (key == "position") {
      glm::vec3 p{0.0f};
      // For a position of two numbers just two axes are checked, so a message names an axis that
      // is in the file.
      if (ValueCodec<glm::vec3>::read(v, p, ctx_) && withinLimit(p, world::kExtent, v.is_array() && v.size() == 2 ? 2 : 3, "past the world's edge"))
        t.setLocalPosition(p);
    } else if (key == "rotation") {
      // glm takes w first, so this is the identity rotation.
      glm::quat q{1, 0, 0, 0};
      if (ValueCodec<glm::quat>::read(v, q, ctx_)) t.setLocalRotation(q);
    } else if (key == "scale") {
      // Starting from 1 leaves depth unscaled when two numbers are given: [2, 3] becomes (2, 3,
      // 1), while a plain 2 becomes (2, 2, 2).
      glm::vec3 s{1.0f};
      if (v.is_number()) {
        double uniform = 0;
        if (!detail::readDouble(v, uniform, ctx_)) continue;
        s = glm::vec3(static_cast<float>(uniform));
      } else if (v.is_array() && v.size() == 2) {
        if (!detail::readFloats(v, &s.x, 2, ctx_)) continue;
      } else if (!detail::readFloats(v, &s.x, 3, ctx_)) {
        continue;
      }
      if (!withinLimit(s, world::kMaxScale, v.is_number() ? 0 : v.size(), "a scale beyond what the world can hold")) continue;
      t.setLocalScale(s);
    } else {
      fail("unknown key (a transform has position, rotation, scale)");
    }
  }
  ctx_.field.clear();
}

// Each axis of a position or scale within +-limit (`axes` written; 0 for a single number), so that
// what the checker passes, the physics can place.
bool SceneLoader::withinLimit(glm::vec3 v, float limit, size_t axes, const char* what) {
  // A single number fills the three axes alike, so testing the first is enough.
  for (size_t i = 0; i < std::max<size_t>(axes, 1); ++i) {
    // Written as "within the limit, go on" so that NaN, for which the comparison is false, is
    // reported too.
    if (std::abs(v[static_cast<int>(i)]) <= limit) continue;
    // Put back after the message, as the caller goes on using the same context.
    const std::string field = ctx_.field;
    if (axes) ctx_.field += "[" + std::to_string(i) + "]";
    std::ostringstream shown;
    shown << v[static_cast<int>(i)] << " is " << what << " (-" << limit << " to " << limit << ")";
    fail(shown.str());
    ctx_.field = field;
    return false;
  }
  return true;
}

// Creates the listed components and attaches them in file order. A bad entry is reported and
// skipped, and the rest are still read. On an instance this adds to the prefab's components;
// changing an existing one takes an override.
void SceneLoader::addComponents(GameObject& object, const Json& list) {
  if (!list.is_array()) {
    ctx_.field = "components";
    fail("expected a list of components, got " + detail::describeJson(list));
    ctx_.field.clear();
    return;
  }
  for (auto& spec : list) {
    ctx_.component.clear();
    ctx_.field.clear();
    if (!spec.is_object() || !spec.contains("type") || !spec["type"].is_string()) {
      fail("a component is written as {\"type\": \"Name\", field: value, ...}, got " + detail::describeJson(spec));
      continue;
    }
    const std::string typeName = spec["type"].get<std::string>();
    ctx_.component = typeName;
    const ComponentTypeBase* type = registry_.find(typeName);
    if (!type) {
      fail("unknown component type '" + typeName + "'");
      continue;
    }
    std::unique_ptr<Component> owned = type->create();
    Component& c = *owned;
    // Attached before its fields are read, so a reader finds the component on its object. Only the
    // owning pointer moves, so `c` stays valid.
    object.attachComponent(std::move(owned));
    // Points to a file name that lives as long as the loader; ctx_.from itself changes with the
    // next place.
    if (type->check()) checks_.push_back({&c, type, ctx_.from.empty() ? &file_ : &docs_.find(ctx_.from)->file});
    setFields(c, *type, spec);
  }
  ctx_.component.clear();
}

// Writes the fields of one component, new or overridden. Plain values are read at once; fields
// with references are put aside with the file and base they have to be read with.
void SceneLoader::setFields(Component& component, const ComponentTypeBase& type, const Json& spec) {
  for (auto& [key, v] : spec.items()) {
    ctx_.field = key;
    // addComponents() has already used this key to choose the type.
    if (key == "type") continue;
    if (key == "enabled") {
      bool enabled = true;
      if (ValueCodec<bool>::read(v, enabled, ctx_)) component.setEnabled(enabled);
      continue;
    }
    const FieldBinding* field = type.findField(key);
    if (!field) {
      fail("unknown field (" + fieldList(type) + ")");
      continue;
    }
    if (field->hasRefs) {
      const std::string* file = ctx_.from.empty() ? &file_ : &docs_.find(ctx_.from)->file;
      const PendingField p{&component, field, &v, file, &type.name(), ctx_.base};
      // In an instance, {"ref": "Tip"} needs just that instance and is read when it is complete.
      // {"ref": "/Canvas"} may name an object built later, so it waits with the fields written at
      // scene level until the whole scene stands.
      if (ctx_.base && !mentionsSceneTop(v))
        instancePending_[ctx_.base].push_back(p);
      else
        pending_.push_back(p);
    } else {
      field->read(component, v, ctx_);
    }
  }
  ctx_.field.clear();
}

// Builds the root from the prefab's document, then puts the instance's own settings on top and
// queues the rest. Two files are in play: the prefab's nodes use its root as base and the longer
// chain, while the outer node's parts keep the outer file, base and chain.
void SceneLoader::buildInstance(const Task& task) {
  const Json& node = *task.node;
  setPlace(task, *task.file, task.parent);
  // Used in messages until the root exists.
  const std::string shownName = node.contains("name") && node["name"].is_string() ? node["name"].get<std::string>()
                                                                                  : std::string("(prefab instance)");
  ctx_.child = shownName;
  ctx_.field = "prefab";
  if (!node["prefab"].is_string()) {
    fail("expected a prefab file such as \"prefabs/Pin.prefab.json\", got " + detail::describeJson(node["prefab"]));
    return;
  }
  const std::string file = node["prefab"].get<std::string>();
  // Looks at the surrounding files only, so two instances of one prefab side by side are accepted.
  for (auto* c = task.chain.get(); c; c = c->up.get())
    if (c->file == file) {
      fail("prefab '" + file + "' contains an instance of itself");
      return;
    }
  const SceneDocuments::Document& doc = docs_.load(file);
  if (!doc.json) {
    // Reported for the instance that needs the file, so the message carries the object's place.
    fail("prefab '" + file + "': " + doc.error);
    return;
  }
  auto chain = std::make_shared<const PrefabChain>(PrefabChain{file, task.chain});
  // The root takes the instance's parent and depth, as the two are one object. The base is left
  // null and createObject() fills it in.
  Task rootTask{Task::Kind::Object, doc.json.get(), task.parent, nullptr, &doc.file, chain, nullptr, task.depth};
  GameObject* root = createObject(*doc.json, rootTask, doc.file, true);
  if (!root) return;

  // The instance's own settings are written in the outer file, with its references.
  setPlace(task, *task.file, root);
  for (auto& [key, v] : node.items()) {
    // The prefab file has been dealt with, and children are queued below, after the tasks that
    // must run later than they do.
    if (key == "prefab" || key == "children") continue;
    if (key == "overrides") {
      if (!v.is_object()) {
        ctx_.field = "overrides";
        fail("expected {\"path/in/prefab\": {...}, ...}, got " + detail::describeJson(v));
        ctx_.field.clear();
      }
    } else if (key == "components") {
      addComponents(*root, v);
    } else {
      applyProperty(*root, key, v);
    }
  }
  // Pushed first, so it runs last. The order of work becomes the prefab's children, the instance's
  // added children, the prefab's own references, and then these overrides, which can therefore
  // reach the finished instance without renaming objects before its references are bound.
  if (auto o = node.find("overrides"); o != node.end() && o->is_object())
    tasks_.push_back({Task::Kind::Overrides, &node, task.parent, task.base, task.file, task.chain, root, task.depth});
  tasks_.push_back({Task::Kind::InstanceDone, &node, task.parent, task.base, task.file, task.chain, root, task.depth});
  if (auto c = node.find("children"); c != node.end()) {
    if (!c->is_array()) {
      ctx_.field = "children";
      fail("expected a list of objects, got " + detail::describeJson(*c));
    } else {
      // Added children are written in the outer file, so their references start from the outer
      // base although they hang below this root.
      for (size_t i = c->size(); i-- > 0;)
        tasks_.push_back({Task::Kind::Object, &(*c)[i], root, task.base, task.file, task.chain, nullptr, task.depth + 1});
    }
  }
  // createObject() has refused a prefab whose children are not a list.
  if (auto c = doc.json->find("children"); c != doc.json->end() && c->is_array())
    for (size_t i = c->size(); i-- > 0;)
      tasks_.push_back({Task::Kind::Object, &(*c)[i], root, root, &doc.file, chain, nullptr, task.depth + 1});
}

// Changes objects inside a finished instance, found by their path from its root. A problem skips
// the part it concerns, and the remaining overrides are still applied.
void SceneLoader::applyOverrides(const Task& task) {
  for (auto& [path, spec] : (*task.node)["overrides"].items()) {
    setPlace(task, *task.file, task.target);
    GameObject* target = path.empty() || path == "." ? task.target : task.target->find(path);
    if (!target) {
      ctx_.field = "overrides";
      fail("no object '" + path + "' in the prefab instance");
      continue;
    }
    // Messages from here on name the inner object rather than the instance's root.
    ctx_.object = target;
    if (!spec.is_object()) {
      fail("an override is written as {\"active\": false, \"components\": {...}}, got " + detail::describeJson(spec));
      continue;
    }
    for (auto& [key, v] : spec.items()) {
      if (key != "components") {
        if (key == "children" || key == "prefab" || key == "overrides")
          fail("'" + key + "' cannot be overridden; add objects with the instance's \"children\"");
        else
          applyProperty(*target, key, v);
        continue;
      }
      if (!v.is_object()) {
        ctx_.field = "components";
        fail("expected {\"Type\": {field: value}, ...}, got " + detail::describeJson(v));
        continue;
      }
      for (auto& [typeKey, fields] : v.items()) {
        // "Collider#2" is the second component of that type on the object.
        const size_t hash = typeKey.find('#');
        // Without a '#' the position is npos, and substr() then returns the whole key.
        const std::string typeName = typeKey.substr(0, hash);
        ctx_.component = typeKey;
        ctx_.field.clear();
        // A bare type name means the first one: "Collider" is the same as "Collider#1".
        size_t nth = 1;
        if (hash != std::string::npos) {
          const std::string digits = typeKey.substr(hash + 1);
          // Six digits at most, so std::stoul can neither overflow nor throw. "Collider#",
          // "Collider#x" and "Collider#0" all end up as 0 and are refused.
          const bool whole = !digits.empty() && digits.size() <= 6 &&
                             std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; });
          nth = whole ? std::stoul(digits) : 0;
          if (nth == 0) {
            fail("'#' is followed by the component's place among those of its type, 1 or more, got '" + digits + "'");
            continue;
          }
        }
        const ComponentTypeBase* type = registry_.find(typeName);
        if (!type) {
          fail("unknown component type '" + typeName + "'");
          continue;
        }
        Component* found = nullptr;
        // Counts matching components only, since the increment comes after the type test. For
        // "Collider#2" the first match makes it 1 and the second makes it 2, which ends the
        // search.
        size_t seen = 0;
        for (auto& c : target->components())
          if (type->isInstance(*c) && ++seen == nth) {
            found = c.get();
            break;
          }
        if (!found) {
          fail("the prefab object has no such component to override");
          continue;
        }
        if (!fields.is_object()) {
          fail("expected {field: value, ...}, got " + detail::describeJson(fields));
          continue;
        }
        // References written in the override start from the outer file's base, which setPlace()
        // took from the task.
        setFields(*found, *type, fields);
      }
      ctx_.component.clear();
    }
  }
}

// Paths bind to the first of two siblings of one name, so the second could never be reached.
void SceneLoader::checkSiblingNames() {
  ctx_.file = file_;
  ctx_.from.clear();
  ctx_.objectPath.clear();
  ctx_.child.clear();
  ctx_.component.clear();
  ctx_.field.clear();
  // Works on a count and an accessor, so the scene's top level and an object's children share it.
  // Three siblings of one name give two problems, each placed at the parent.
  const auto checkOne = [this](const GameObject* parent, size_t count, auto childAt) {
    std::set<std::string_view> names;
    for (size_t i = 0; i < count; ++i) {
      const GameObject* c = childAt(i);
      if (!names.insert(c->name()).second) {
        ctx_.object = parent;
        fail("two objects named '" + c->name() + "' side by side; a path reaches only the first: rename one");
      }
    }
  };
  // A stack of objects still to visit, in place of recursion.
  std::vector<const GameObject*> parents;
  checkOne(nullptr, scene_->rootCount(), [this](size_t i) { return scene_->root(i); });
  for (size_t i = 0; i < scene_->rootCount(); ++i) parents.push_back(scene_->root(i));
  while (!parents.empty()) {
    const GameObject* p = parents.back();
    parents.pop_back();
    checkOne(p, p->childCount(), [p](size_t i) { return p->child(i); });
    for (size_t i = 0; i < p->childCount(); ++i) parents.push_back(p->child(i));
  }
}

// --- references --------------------------------------------------------------------------------

void SceneLoader::resolveNext() {
  // Reads one deferred field per unit. When none are left, the checks run before finish(), which
  // would clear their list and which decides from the problems found whether the scene is kept.
  if (resolved_ >= pending_.size()) {
    runChecks();
    finish();
    return;
  }
  resolve(pending_[resolved_++]);
}

// The checks of whole components, now that every field is set and every object placed.
void SceneLoader::runChecks() {
  // Runs in the order the components were attached, within a single unit.
  for (const Checked& c : checks_) {
    ctx_.file = file_;
    ctx_.from = *c.file == file_ ? std::string() : *c.file;
    ctx_.objectPath.clear();
    ctx_.object = &c.component->gameObject();
    ctx_.child.clear();
    ctx_.component = c.type->name();
    ctx_.field.clear();
    c.type->check()(*c.component, ctx_);
  }
  checks_.clear();
}

// Reads one deferred field, from buildNext() for an instance or from resolveNext() for the scene.
// Other objects have been handled since it was put aside, so the whole place is set again from the
// record.
void SceneLoader::resolve(const PendingField& p) {
  ctx_.file = file_;
  ctx_.from = *p.file == file_ ? std::string() : *p.file;
  ctx_.objectPath.clear();
  ctx_.object = &p.component->gameObject();
  ctx_.child.clear();
  ctx_.component = *p.typeName;
  ctx_.field = p.binding->name;
  ctx_.scene = scene_.get();
  // Null for fields written at scene level, whose paths start at the scene's top level.
  ctx_.base = p.base;
  p.binding->read(*p.component, *p.value, ctx_);
}

}  // namespace fp
