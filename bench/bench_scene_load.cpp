// Loading a game scene the size of the real one: 37 hidden levels of about 200 objects each,
// with pins as prefab instances, lists of references and a controller holding every level.
// Synchronous load (parse, create, resolve, install), and asynchronous load run to the end in
// frames paced at 60 a second (its time is wall time; longest_frame_ms is the worst hitch).
// Memory: the peak resident growth during the load (VmHWM after resetting it) and the heap the
// loaded scene keeps (mallinfo2).

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <thread>
#include <sstream>
#include <string>
#include <vector>

#include "TestGame.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/data/SceneLoader.h"
#include "platform/scene/SceneManager.h"

namespace {

enum class PinKind { openType, pullType };

class BenchPin : public fp::Component {
 public:
  PinKind pinType = PinKind::openType;
  std::vector<fp::GameObject*> objectsToEnable;
  std::vector<fp::GameObject*> lockPinObjects;
  float openPos = 0, pullPos = 0, laserLength = 2;
  bool canPull = false;
  fp::GameObject* raycastPos = nullptr;
  static void describe(fp::ComponentType<BenchPin>& t) {
    fp::registerEnum<PinKind>({{"openType", PinKind::openType}, {"pullType", PinKind::pullType}});
    t.field("pinType", &BenchPin::pinType)
        .field("objectsToEnable", &BenchPin::objectsToEnable)
        .field("lockPinObjects", &BenchPin::lockPinObjects)
        .field("openPos", &BenchPin::openPos)
        .field("pullPos", &BenchPin::pullPos)
        .field("laserLength", &BenchPin::laserLength)
        .field("canPull", &BenchPin::canPull)
        .field("raycastPos", &BenchPin::raycastPos);
  }
};

class BenchMask : public fp::Component {
 public:
  bool isFirstObject = false;
  float xScale = 25, yScale = 25, tweenTime = 1;
  fp::GameObject* maskObject = nullptr;
  fp::GameObject* nextMaskObject = nullptr;
  fp::Color tint;
  glm::vec3 offset{0.0f};
  std::string note;
  static void describe(fp::ComponentType<BenchMask>& t) {
    t.field("isFirstObject", &BenchMask::isFirstObject)
        .field("xScale", &BenchMask::xScale)
        .field("yScale", &BenchMask::yScale)
        .field("tweenTime", &BenchMask::tweenTime)
        .field("maskObject", &BenchMask::maskObject)
        .field("nextMaskObject", &BenchMask::nextMaskObject)
        .field("tint", &BenchMask::tint)
        .field("offset", &BenchMask::offset)
        .field("note", &BenchMask::note);
  }
};

class BenchController : public fp::Component {
 public:
  std::vector<fp::GameObject*> levels;
  std::vector<int> levelScore;
  static void describe(fp::ComponentType<BenchController>& t) {
    t.field("levels", &BenchController::levels).field("levelScore", &BenchController::levelScore);
  }
};

fp::ComponentRegistry& benchRegistry() {
  static fp::ComponentRegistry registry;
  if (!registry.find("BenchPin")) {
    fp::registerCoreComponents(registry);
    registry.add<BenchPin>("BenchPin");
    registry.add<BenchMask>("BenchMask");
    registry.add<BenchController>("BenchController");
  }
  return registry;
}

constexpr int kLevels = 37;
constexpr int kGroups = 4;
constexpr int kMasksPerGroup = 40;  // 4 x (1 + 40) + 10 pins x 3 + 1 root = 195 objects a level
constexpr int kPins = 10;

// One level: four groups of reveal masks chained by reference, and ten pins from a prefab whose
// overrides point at the masks they release.
void writeLevel(std::ostringstream& out, int level) {
  out << R"({"name": "Level)" << level << R"(", "active": false, "children": [)";
  for (int g = 0; g < kGroups; ++g) {
    out << (g ? ", " : "") << R"({"name": "Group)" << g << R"(", "transform": {"position": [)" << g << R"(, 0]}, "children": [)";
    for (int m = 0; m < kMasksPerGroup; ++m) {
      out << (m ? ", " : "") << R"({"name": "Mask)" << m << R"(", "layer": 3, "transform": {"position": [)" << m * 0.1
          << R"(, )" << g << R"(], "rotation": 15, "scale": [1, 0.1]}, "components": [{"type": "BenchMask", "isFirstObject": )"
          << (m == 0 ? "true" : "false") << R"(, "xScale": 25, "yScale": 25, "tweenTime": 0.8, "tint": "#80c0ffff", "offset": [0.5, 1.5, 0], "note": "stretch", "maskObject": {"ref": "Levels/Level)"
          << level << "/Group" << g << "/Mask" << m << R"("})";
      if (m + 1 < kMasksPerGroup)
        out << R"(, "nextMaskObject": {"ref": "Levels/Level)" << level << "/Group" << g << "/Mask" << m + 1 << R"("})";
      out << "}]}";
    }
    out << "]}";
  }
  for (int p = 0; p < kPins; ++p)
    out << R"(, {"prefab": "prefabs/Pin.prefab.json", "name": "Pin)" << p << R"(", "transform": {"position": [)" << p
        << R"(, 3]}, "overrides": {".": {"components": {"BenchPin": {"openPos": 2.5, "objectsToEnable": [{"ref": "Levels/Level)"
        << level << "/Group" << p % kGroups << R"(/Mask0"}, {"ref": "Levels/Level)" << level << "/Group" << p % kGroups
        << R"(/Mask1"}]}}}}})";
  out << "]}";
}

// Writes the fixture once per process into a temporary folder that lives as long as the process.
const fp::test::TempDir& fixture() {
  static fp::test::TempDir dir;
  static bool written = false;
  if (written) return dir;
  written = true;
  std::filesystem::create_directories(dir.path() / "scenes");
  std::filesystem::create_directories(dir.path() / "prefabs");
  std::ofstream(dir.path() / "prefabs/Pin.prefab.json") << R"({"name": "Pin", "components": [
      {"type": "BenchPin", "pinType": "pullType", "pullPos": 4, "canPull": true, "raycastPos": {"ref": "Ray"}}],
      "children": [{"name": "Ray", "transform": {"position": [0, -1]}}, {"name": "Head"}]})";
  std::ostringstream s;
  s << R"({"scene": "InGame", "objects": [
    {"name": "Main Camera", "tag": "MainCamera", "transform": {"position": [0, 0, -10]}, "components": [{"type": "Camera"}]},
    {"name": "GameManager", "components": [{"type": "BenchController", "levels": [)";
  for (int l = 1; l <= kLevels; ++l) s << (l > 1 ? ", " : "") << R"({"ref": "Levels/Level)" << l << R"("})";
  s << R"(], "levelScore": [)";
  for (int l = 1; l <= kLevels; ++l) s << (l > 1 ? ", " : "") << 100 + l;
  s << R"(]}]},
    {"name": "Levels", "children": [)";
  for (int l = 1; l <= kLevels; ++l) {
    if (l > 1) s << ",\n";
    writeLevel(s, l);
  }
  s << "]}]}";
  std::ofstream(dir.path() / "scenes/InGame.scene.json") << s.str();
  return dir;
}

long statusKb(const char* key) {
  std::ifstream in("/proc/self/status");
  std::string line;
  while (std::getline(in, line))
    if (line.rfind(key, 0) == 0) return std::stol(line.substr(std::string(key).size()));
  return 0;
}

// Resets the peak resident size to the current one (Linux 4.0 and later).
void resetPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }

struct Memory {
  long rssBefore = 0;
  size_t heapBefore = 0;
  void start() {
    malloc_trim(0);  // hand freed pages back, so that the peak below counts this load's pages
    resetPeak();
    rssBefore = statusKb("VmRSS:");
    heapBefore = mallinfo2().uordblks;
  }
  void report(benchmark::State& state) {
    // The parsed file is released on a worker after the load; let it finish before counting.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    peakGrowth = std::max(peakGrowth, statusKb("VmHWM:") - rssBefore);
    state.counters["peak_rss_growth_kb"] = double(peakGrowth);
    state.counters["scene_heap_kb"] = double(mallinfo2().uordblks - heapBefore) / 1024.0;
  }
  long peakGrowth = 0;
};

struct Game {
  fp::test::TestGame game;
  fp::SceneManager& scenes;
  Game() : scenes(game.engine().addSystem<fp::SceneManager>(game.engine(), fixture().path(), benchRegistry())) {
    scenes.setBuildList({"Empty", "InGame"});
    std::ofstream(fixture().path() / "scenes/Empty.scene.json") << R"({"objects": []})";
    fp::log::setConsoleLevel(fp::log::Level::Warn);
  }
  void clear(benchmark::State& state) {
    state.PauseTiming();
    scenes.loadSceneNow("Empty");
    state.ResumeTiming();
  }
};

size_t countObjects(fp::GameObject& o) {
  size_t n = 1;
  for (size_t i = 0; i < o.childCount(); ++i) n += countObjects(*o.child(i));
  return n;
}

void reportScene(benchmark::State& state, Game& g) {
  size_t objects = 0;
  for (size_t i = 0; i < g.game.engine().scene().rootCount(); ++i) objects += countObjects(*g.game.engine().scene().root(i));
  state.counters["objects"] = double(objects);
  state.counters["file_kb"] = double(std::filesystem::file_size(fixture().path() / "scenes/InGame.scene.json")) / 1024.0;
}

void BM_SceneLoadSync(benchmark::State& state) {
  Game g;
  Memory mem;
  for (auto _ : state) {
    g.clear(state);
    state.PauseTiming();
    mem.start();
    state.ResumeTiming();
    if (!g.scenes.loadSceneNow("InGame")) state.SkipWithError("load failed");
    state.PauseTiming();
    mem.report(state);
    state.ResumeTiming();
  }
  reportScene(state, g);
}
BENCHMARK(BM_SceneLoadSync)->Unit(benchmark::kMillisecond);

void BM_SceneLoadAsync(benchmark::State& state) {
  Game g;
  Memory mem;
  int frames = 0;
  double longest = 0;
  for (auto _ : state) {
    g.clear(state);
    state.PauseTiming();
    mem.start();
    state.ResumeTiming();
    auto op = g.scenes.loadSceneAsync("InGame");
    frames = 0;
    // Frames as the game runs them: 60 a second, the rest of each frame idle.
    while (!op->isDone()) {
      const auto start = std::chrono::steady_clock::now();
      g.game.frames(1);
      const auto work = std::chrono::steady_clock::now() - start;
      longest = std::max(longest, std::chrono::duration<double, std::milli>(work).count());
      ++frames;
      std::this_thread::sleep_until(start + std::chrono::microseconds(16667));
    }
    if (op->failed()) state.SkipWithError("load failed");
    state.PauseTiming();
    mem.report(state);
    state.ResumeTiming();
  }
  state.counters["frames"] = frames;
  state.counters["longest_frame_ms"] = longest;
  reportScene(state, g);
}
BENCHMARK(BM_SceneLoadAsync)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

namespace {

// The checker on one file whose one component holds a list of N objects (here each a reference
// to the object itself): the time should grow with N, not with N squared.
void BM_CheckLongList(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  static fp::test::TempDir dir;
  std::filesystem::create_directories(dir.path() / "scenes");
  std::ostringstream s;
  s << R"({"objects": [{"name": "Holder", "components": [{"type": "BenchPin", "objectsToEnable": [)";
  for (int i = 0; i < n; ++i) s << (i ? ", " : "") << R"({"ref": "Holder"})";
  s << "]}]}]}";
  std::ofstream(dir.path() / "scenes/List.scene.json") << s.str();
  fp::SceneLoader::Options options;
  options.stopAtFirstProblem = false;
  for (auto _ : state) {
    fp::SceneLoader loader(benchRegistry(), dir.path(), "scenes/List.scene.json", options);
    loader.runToEnd();
    if (loader.failed()) state.SkipWithError(loader.problems().front().text().c_str());
  }
  state.counters["objects_in_list"] = n;
  state.SetComplexityN(n);
}
BENCHMARK(BM_CheckLongList)->RangeMultiplier(2)->Range(15000, 120000)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace
