#include "app/App.h"

#include <chrono>
#include <csignal>
#include <ctime>
#include <cstdlib>
#include <iostream>
#include <system_error>
#include <thread>

#include "app/LevelActions.h"
#include "app/Registration.h"
#include "app/StateDump.h"
#if FP_TEST_FIXTURE
#include "app/TestFixture.h"
#endif
#include "app/WorldDigest.h"
#include "app/sandbox/LiquidBenchmark.h"
#include "app/sandbox/RenderSandbox.h"
#include "flow/HintButton.h"
#include "platform/android/LocalNotifications.h"
#include "platform/audio/AudioDevice.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/data/SceneCheck.h"
#include "platform/input/EventPump.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/log/Log.h"
#include "platform/net/Reachability.h"
#include "platform/net/WebRequest.h"
#include "promotion/RemoteConfig.h"
#include "platform/os/Application.h"
#include "platform/os/Assets.h"
#include "platform/os/Browser.h"
#include "platform/os/Display.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/prefs/Prefs.h"
#include "platform/random/Random.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Texture.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneManager.h"
#include "platform/services/AnalyticsClient.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiInput.h"
#include "platform/ui/UiRenderLayer.h"
#include "platform/ui/UiSystem.h"
#include "core/AudioManager.h"

namespace fp::app {
namespace {

constexpr float kFixedFrame = 1.0f / 60.0f;
constexpr float kHeadlessDefaultSeconds = 3.0f;
constexpr int kDemoFrames = 60;  // per scene
// Levels the demo plays to their wins, each with a strip of three shots: a gate, a direction
// switch, and a cart level of three pins.
constexpr int kDemoLevels[] = {4, 17, 3};
// Units of loading work per frame where loads must not depend on the machine: the game scene
// (about 7,000 objects) loads in some 20 frames, as it does at 60 frames a second here.
constexpr int kLoadUnitsPerFrame = 400;
// A frame longer than two at 60 a second is a hitch a player sees: each one is logged.
constexpr double kHitchMs = 33.0;

// A variable that is set but empty counts as unset.
bool haveDisplay() {
  auto set = [](const char* v) {
    const char* s = std::getenv(v);
    return s && *s;
  };
  // A chosen video driver (offscreen, kmsdrm, ...) needs no X or Wayland display.
  return set("DISPLAY") || set("WAYLAND_DISPLAY") || set("SDL_VIDEODRIVER");
}

void registerComponents() { registerAllComponents(ComponentRegistry::global()); }

}  // namespace

// headless_ starts as the option, but run() and runDemo() may raise it later, so later code has to
// read headless_ and not options_.headless.
App::App(Options options, std::filesystem::path exeDir)
    : options_(std::move(options)), exeDir_(std::move(exeDir)), headless_(options_.headless) {}

App::~App() { tearDown(); }

int App::run() {
  if (options_.help) {
    std::cout << Options::helpText();
    return 0;
  }
  prepare();
  if (options_.benchLiquid) {
    return runLiquidBenchmark(*options_.benchLiquid, options_.liquid);
  }
  if (options_.benchScene) return runSceneBench();
  if (options_.notifications) return listNotifications();
  if (options_.checkScenes) {
    registerComponents();
    return runSceneCheck(Assets::root(), std::cout);
  }
  if (options_.solve) return runSolve();
  if (!headless_ && !haveDisplay()) {
    if (options_.bare) {
      std::cout << "frostpin: no display ($DISPLAY and $WAYLAND_DISPLAY are unset): running a short "
                   "headless demo, screenshots in ./" << kDemoDir << "/\n";
      return runDemo();
    }
    std::cerr << "frostpin: no display ($DISPLAY and $WAYLAND_DISPLAY are unset): running headless\n";
    headless_ = true;
  }
  if (options_.replay) return runReplay();
  return runGame();
}

void App::prepare() {
  Assets::setRoot(Assets::locate(exeDir_));
  if (options_.workers) setDefaultPhysicsWorkers(*options_.workers);
}

bool App::start() {
  prepare();
  return !startGame() && opened_;
}

std::string App::stateJson() const { return stateOf(*engine_, {frames_, seconds_}).dump(); }

// The hint button compares the level as the solver does and points where a script's press goes.
static void installHintProbe(Engine& engine) {
  HintButton::probe.digest = [&engine](const GameObject& level) { return levelDigest(engine, level); };
  HintButton::probe.designPoint = [](const GameObject& object) {
    std::string why;
    return designCentre(object, why);
  };
}

bool App::setUp(bool headless, bool render) {
  Application::resetQuit();
  Application::setDataDir(options_.dataDir.value_or(std::filesystem::path{}));
  if (memoryStore_) Prefs::install(std::make_unique<Prefs>());
  else Prefs::install(Prefs::open(Application::dataDir()));
  AudioManager::installSoundSwitch();
  random::seed(options_.seed.value_or(random::freshSeed()));
  log::info("random seed {}", random::currentSeed());
  registerComponents();
  if (headless) {
    // Nothing of a headless run reaches the desk: no sound, no browser.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    Browser::openNothing();
  }
  engine_ = std::make_unique<Engine>();
  installPhysics(*engine_);
  auto& scenes = engine_->addSystem<SceneManager>(*engine_, Assets::root());
  if (options_.fast || options_.record || options_.replay || options_.solve) {
    scenes.parseInBackground = false;
    scenes.asyncSliceUnits = kLoadUnitsPerFrame;
  } else if (!headless) {
    // A player's window: no frame builds a whole scene (the game is held while it is built).
    scenes.spreadLoads = true;
  }
  UiSystem::of(*engine_);
  installHintProbe(*engine_);
  // After the UI system, so that the UI's sink leaves before the input system does.
  installInput(*engine_);
  connectUiToInput(*engine_);
  if (render) {
    RenderOptions ro;
    ro.headless = headless;
    ro.width = headless ? Screen::kDesignWidth : options_.windowWidth;
    ro.height = headless ? Screen::kDesignHeight : options_.windowHeight;
    ro.title = Application::productName();
    ro.vsync = !options_.fast;
    ro.skipUnchanged = true;
    ro.holdForPictures = true;
    try {
      render_ = &engine_->addSystem<RenderSystem>(*engine_, ro);
      attachUiToRenderer(*engine_, *render_);
      // A headless run keeps its design-sized frame: the screen settings are only recorded.
      if (!headless) Display::attachWindow(render_->window());
    } catch (const std::exception& e) {
      if (!headless) {
        std::cerr << "frostpin: cannot open the game window: " << e.what() << "\n";
        return false;
      }
      log::warn("rendering is off for this run: {}", e.what());
    }
  }
  return true;
}

void App::armDrillKill() {
  const char* at = std::getenv("FROSTPIN_KILL_AT");
  if (!at || !*at) return;
  const std::string spec = at;
  const auto colon = spec.find(':');
  const std::string kind = spec.substr(0, colon == std::string::npos ? 0 : colon);
  const std::string what = colon == std::string::npos ? "" : spec.substr(colon + 1);
  if (kind == "frame") {
    killAtFrame_ = std::atoll(what.c_str());
  } else if ((kind == "before" || kind == "after") && !what.empty()) {
    const bool after = kind == "after";
    auto kill = [what, after](std::string_view name, bool ran) {
      if (name == what && ran == after) raise(SIGKILL);
    };
    engine_->scheduler().observer = kill;
    engine_->realtimeScheduler().observer = kill;
  } else {
    log::warn("FROSTPIN_KILL_AT '{}': expected frame:N, before:NAME or after:NAME; ignored", spec);
  }
}

void App::tearDown() {
  Display::attachWindow(nullptr);
  render_ = nullptr;
  HintButton::probe = {};
  engine_.reset();
  AudioDevice::close();
  Prefs::reset();
}

bool App::openScene(const std::string& name) {
#if FP_TEST_FIXTURE
  if (name == "test-fixture") {
    buildTestFixture(*engine_);
    return true;
  }
#endif
  if (name == "sandbox") {
    buildRenderSandbox(*engine_);
    return true;
  }
  SceneManager& sm = *engine_->system<SceneManager>();
  if (name.empty()) {
    // The first scene of the build list; a tree without scene files still runs, empty.
    if (!sm.loadSceneNow(0)) log::warn("start: the first scene '{}' could not be opened; running an empty scene",
                                       sm.buildList().empty() ? std::string("?") : sm.buildList()[0]);
    return true;
  }
  // Sandboxes and test scenes (PropsSandbox, LiquidTest, CartTest) stand outside the build
  // list; asked for by name, they join its end for this run.
  if (sm.buildIndexOf(name) < 0 && std::filesystem::exists(sm.assetsDir() / SceneManager::sceneFile(name))) {
    auto list = sm.buildList();
    list.push_back(name);
    sm.setBuildList(std::move(list));
    log::info("scene '{}' is outside the build list; opened for this run", name);
  }
  if (!sm.loadSceneNow(name)) {
    failure_ = "scene '" + name + "' could not be opened (the log says why)";
    return false;
  }
  return true;
}

std::optional<int> App::startGame() {
  std::string error;
  if (auto s = Script::parse(options_.script, error)) {
    script_ = std::move(*s);
  } else {
    std::cerr << "frostpin: " << error << "\n";
    return 1;
  }
  if (options_.configBase) {
    if (std::string why = setConfigBase(*options_.configBase); !why.empty()) {
      std::cerr << "frostpin: --config-base '" << *options_.configBase << "': " << why << "\n";
      return 1;
    }
  }
  if (options_.offline || options_.online) net::Reachability::force(options_.online);
  if (!setUp(headless_, !options_.noRender)) return 2;
  armDrillKill();
  if (options_.record) startRecording();
  bool& opened = opened_;
  opened = true;
  if (options_.level) {
    // No level 0: like a stored level past the last, it starts level 1.
    int level = *options_.level;
    if (level < 1) {
      log::warn("--level {}: levels are numbered from 1; level 1 starts", level);
      level = 1;
    }
    Prefs::current().setInt("selectedLevel", level);
    opened = openScene("InGame");
  } else {
    opened = openScene(options_.scene.value_or(""));
  }
  return std::nullopt;
}

int App::runGame() {
  if (std::optional<int> code = startGame()) return *code;
  if (opened_) {
    std::optional<float> seconds = options_.seconds;
    if (headless_ && !seconds && !options_.frames && script_.empty()) seconds = kHeadlessDefaultSeconds;
    loop(seconds, options_.frames);
  }
  // Wall time: a figure for the log, never part of the state two runs compare.
  if (frames_ > 1) log::info("longest frame {:.1f} ms", longestFrameMs_);
  if (options_.state) std::cout << stateOf(*engine_, {frames_, seconds_}).dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << std::endl;
  if (recording_) {
    std::string why;
    if (!recording_->save(*options_.record, why)) {
      std::cerr << "frostpin: " << why << "\n";
      return 1;
    }
    log::info("recorded {} frames and {} input events to {}", recording_->frameSeconds.size(),
              recording_->events.size(), options_.record->string());
  }
  if (!failure_.empty()) {
    std::cerr << "frostpin: " << failure_ << "\n";
    return 1;
  }
  return 0;
}

void App::startRecording() {
  recording_.emplace();
  recording_->seed = random::currentSeed();
  recording_->level = options_.level;
  recording_->scene = options_.scene.value_or("");
  InputSystem* input = engine_->system<InputSystem>();
  input->onQueued = [this](const InputSystem::Event& e) {
    // Events queued before the engine's frame are that frame's input.
    recording_->events.push_back({frames_, static_cast<RecordedEvent::Kind>(e.kind), e.design});
  };
}

int App::runReplay() {
  std::string why;
  auto rec = Recording::load(*options_.replay, why);
  if (!rec) {
    std::cerr << "frostpin: " << why << "\n";
    return 1;
  }
  options_.seed = rec->seed;
  replaying_ = true;
  if (!setUp(headless_, !options_.noRender)) return 2;
  bool opened = true;
  if (rec->level) {
    Prefs::current().setInt("selectedLevel", *rec->level);
    opened = openScene("InGame");
  } else {
    opened = openScene(rec->scene);
  }
  InputSystem* input = engine_->system<InputSystem>();
  size_t next = 0;
  using Clock = std::chrono::steady_clock;
  auto due = Clock::now();
  for (size_t f = 0; opened && f < rec->frameCount() && !Application::quitRequested(); ++f) {
    if (!headless_ && !pollWindow()) break;
    for (; next < rec->events.size() && rec->events[next].frame == static_cast<long long>(f); ++next)
      input->queue({static_cast<InputSystem::Kind>(rec->events[next].kind), rec->events[next].design});
    const float dt = rec->frameLength(f);
    engine_->frame(dt);
    ++frames_;
    seconds_ += dt;
    if (!options_.fast) {
      due += std::chrono::duration_cast<Clock::duration>(std::chrono::duration<float>(dt));
      std::this_thread::sleep_until(due);
    }
  }
  if (options_.state) std::cout << stateOf(*engine_, {frames_, seconds_}).dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << std::endl;
  if (!failure_.empty()) {
    std::cerr << "frostpin: " << failure_ << "\n";
    return 1;
  }
  return 0;
}

void App::loop(std::optional<float> seconds, std::optional<int> frames) {
  using Clock = std::chrono::steady_clock;
  const bool scriptEnds = !seconds && !frames && !script_.empty();
  int framesAfterScript = 0;
  auto last = Clock::now();
  while (!Application::quitRequested()) {
    if (seconds && seconds_ + 1e-6 >= *seconds) break;
    if (frames && frames_ >= *frames) break;
    if (scriptEnds && script_.finished() && ++framesAfterScript > 1) break;

    float dt = kFixedFrame;
    if (!options_.fast && frames_ > 0) {
      const auto now = Clock::now();
      dt = std::clamp(std::chrono::duration<float>(now - last).count(), 0.001f, 0.1f);
      last = now;
    }
    if (recording_) recording_->frameSeconds.push_back(dt);
    if (!turn(dt)) break;                                   // 1 to 3
    const Clock::time_point frameStart = frameStart_;
    if (!options_.fast) {                                   // 5
      const auto due = last + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<float>(kFixedFrame));
      if (Clock::now() < due) std::this_thread::sleep_until(due);
      if (frames_ == 1) last = Clock::now();
    } else if (net::WebRequest::pending() > 0) {
      // A download runs on real time: a fast run gives it the real time its frames stand for,
      // so that the game clock meets the network as it would in play.
      std::this_thread::sleep_until(frameStart + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<float>(kFixedFrame)));
    }
  }
}

bool App::turn(float dt) {
  using Clock = std::chrono::steady_clock;
  if (!headless_ && !pollWindow()) return false;          // 1
  if (!script_.beforeFrame(*this, dt)) {                  // 2
    failure_ = script_.error();
    return false;
  }
  const auto frameStart = frameStart_ = Clock::now();
  const Texture::FileLoads loadsBefore = Texture::fileLoads();
  engine_->frame(dt);                                     // 3
  if (frames_ + 1 == killAtFrame_) raise(SIGKILL);
  // The first frame loads the scene's pictures and compiles the shaders: not counted.
  if (frames_ > 0) {
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - frameStart).count();
    longestFrameMs_ = std::max(longestFrameMs_, ms);
    if (ms > kHitchMs) {
      const Texture::FileLoads loads = Texture::fileLoads();
      const double drawn = render_ ? render_->stats().drawMs + render_->stats().presentMs : 0.0;
      log::info("slow frame {}: {:.1f} ms in scene '{}' ({} pictures read, {:.1f} ms; rendering {:.1f} ms)", frames_, ms,
                engine_->scene().name(), loads.count - loadsBefore.count, loads.ms - loadsBefore.ms, drawn);
    }
  }
  ++frames_;
  seconds_ += dt;
  return true;
}

bool App::pollWindow() {
  const PumpedEvents e = EventPump::pump(!replaying_);  // a replay plays its own inputs only
  if (e.fullScreenKey) key("F11");
  // What the window holds is no longer known to be the last frame.
  if (e.windowChanged && render_) render_->redrawNext();
  return !e.quit;
}

// --- the script's hands ----------------------------------------------------------------------

void App::pointerDown(glm::vec2 design) { Input::injectDown(design); }
void App::pointerMove(glm::vec2 design) { Input::injectMove(design); }
void App::pointerUp(glm::vec2 design) { Input::injectUp(design); }
void App::back() { Input::injectBack(); }

// The desktop's own keys: F11 switches the window to full screen and back (the game never does).
void App::key(const std::string& name) {
  if (name == "F11") Display::togglePlayerFullScreen();
}

std::optional<glm::vec2> App::centreOf(const std::string& path, std::string& error) {
  GameObject* o = engine_->find(path);
  if (!o) {
    error = engine_->find(path, true) ? "object '" + path + "' is hidden"
                                      : "no object '" + path + "' in scene '" + engine_->scene().name() + "'";
    return std::nullopt;
  }
  return designCentre(*o, error);
}

bool App::shot(const std::string& file, std::string& error) {
  if (render_ && !render_->isNull()) {
    // A shot before the first frame would read a frame that was never drawn: draw it now.
    if (frames_ == 0) render_->render();
    if (!render_->screenshot(file)) {
      error = "cannot write the screenshot '" + file + "' (the log says why)";
      return false;
    }
    log::info("shot: {}", file);
    return true;
  }
  // A run without rendering (--no-render) skips its screenshots, as documented.
  log::warn("shot {}: nothing is rendered in this run", file);
  return true;
}

// --- the reminders the game has scheduled -----------------------------------------------------

int App::listNotifications() {
  Application::setDataDir(options_.dataDir.value_or(std::filesystem::path{}));
  const LocalNotifications scheduler(Application::dataDir() / LocalNotifications::kFileName);
  const auto now = scheduler.now();
  std::cout << scheduler.scheduled().size() << " reminders scheduled in " << scheduler.file().string() << "\n";
  for (const ScheduledNotification& n : scheduler.scheduled()) {
    const std::time_t due = static_cast<std::time_t>(n.due);
    std::tm utc{};
    gmtime_r(&due, &utc);
    char when[32];
    std::strftime(when, sizeof when, "%Y-%m-%d %H:%M UTC", &utc);
    std::cout << fmt::format("{:>10}  {}  (in {:.1f} h)  {}:{}\n", n.identifier, when, (n.due - now) / 3600.0,
                             n.title, n.message);
  }
  return 0;
}

// --- the demo of a machine without a display ---------------------------------------------------

int App::runDemo() {
  headless_ = true;
  options_.fast = true;
  memoryStore_ = true;  // the demo plays levels: a player's own progress stays as it was
  if (!setUp(true, true)) return 0;
  std::error_code ec;
  std::filesystem::create_directories(kDemoDir, ec);
  if (ec) std::cout << "frostpin demo: cannot make ./" << kDemoDir << "/ (" << ec.message() << "): no screenshots\n";
  if (!render_) std::cout << "frostpin demo: rendering is off on this machine: no screenshots\n";
  // With the store in memory, what the game reports lands beside the screenshots.
  AnalyticsClient::install(std::make_unique<AnalyticsClient>(std::filesystem::path(kDemoDir) / AnalyticsClient::kFileName));

  std::vector<std::string> names;
  for (const std::string& n : engine_->system<SceneManager>()->buildList())
    if (std::filesystem::exists(Assets::root() / SceneManager::sceneFile(n), ec)) names.push_back(n);
  names.push_back("sandbox");
  if (FP_TEST_FIXTURE) names.push_back("test-fixture");

  int shots = 0;
  for (const std::string& n : names) {
    failure_.clear();
    if (!openScene(n)) {
      std::cout << "frostpin demo: " << n << ": " << failure_ << "\n";
      continue;
    }
    const long long start = frames_;
    loop(std::nullopt, static_cast<int>(start + kDemoFrames));
    const std::string file = fmt::format("{}/{:02}-{}.png", kDemoDir, ++shots, n);
    if (render_ && !render_->isNull() && render_->screenshot(file)) {
      std::cout << "frostpin demo: " << n << " -> " << file << "\n";
      continue;
    }
    std::cout << "frostpin demo: " << n << " ran " << (frames_ - start) << " frames\n";
  }
  for (int level : kDemoLevels) demoLevel(level, shots);
  failure_.clear();
  return 0;
}

}  // namespace fp::app
