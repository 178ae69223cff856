/*
 * Turns the parsed options into one run of the executable: help, the liquid benchmark, a scene
 * check, the headless demo or the game itself. For the last two, setUp builds the engine and its
 * systems, openScene fills the engine, and loop steps it while the script, if there is one, feeds
 * input before each frame. The steps share the running totals frames_ and seconds_, the renderer
 * pointer render_, which stays null without rendering, and failure_, the message that runGame
 * turns into an exit code. The asset root has to be set before scenes or textures are reached, and
 * tearDown undoes setUp when the App is destroyed.
 */
#include "app/App.h"

#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <iostream>
#include <system_error>
#include <thread>

#include "app/StateDump.h"
#include "app/TestFixture.h"
#include "platform/audio/AudioDevice.h"
#include "platform/log/Log.h"
#include "platform/os/Application.h"
#include "platform/os/Assets.h"
#include "platform/os/Browser.h"
#include "platform/os/Display.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiSystem.h"

#if FP_APP_WITH_DATA
#include "platform/audio/AudioComponents.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/data/SceneCheck.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/UiComponents.h"
#endif
#if FP_APP_WITH_PHYSICS
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/physics/PhysicsSystem.h"
#endif
#include "flow/GameComponents.h"
#if FP_APP_WITH_INPUT
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/UiInput.h"
#endif
#if FP_APP_WITH_RENDER
#include "platform/render/RenderComponents.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Texture.h"
#include "platform/ui/UiRenderLayer.h"
#endif
#if FP_APP_WITH_SANDBOX && __has_include("app/sandbox/RenderSandbox.h")
#include "app/sandbox/RenderSandbox.h"
// Defined only when the build asks for sandboxes and the header exists. Left undefined, it counts
// as 0 in the #if tests below.
#define FP_APP_SANDBOX_SCENE 1
#endif
#if FP_APP_WITH_SANDBOX && __has_include("app/sandbox/LiquidBenchmark.h")
#include "app/sandbox/LiquidBenchmark.h"
#define FP_APP_LIQUID_BENCH 1
#endif

namespace fp::app {
namespace {

// The time step of fast runs, the step of the first frame in paced runs, and the length paced
// frames are held to.
constexpr float kFixedFrame = 1.0f / 60.0f;
constexpr float kHeadlessDefaultSeconds = 3.0f;
constexpr const char* kDemoDir = "frostpin-demo";
constexpr int kDemoFrames = 60;  // per scene

// A variable that is set but empty counts as unset.
bool haveDisplay() {
  auto set = [](const char* v) {
    const char* s = std::getenv(v);
    return s && *s;
  };
  // A chosen video driver (offscreen, kmsdrm, ...) needs no X or Wayland display.
  return set("DISPLAY") || set("WAYLAND_DISPLAY") || set("SDL_VIDEODRIVER");
}

// Fills the global registry, which has to happen before a scene file is checked or loaded. In a
// build without scene data it does nothing.
void registerComponents() {
#if FP_APP_WITH_DATA
  ComponentRegistry& r = ComponentRegistry::global();
  registerCoreComponents(r);
  registerUiComponents(r);
  registerAudioComponents(r);
#if FP_APP_WITH_PHYSICS
  registerPhysicsComponents(r);
#endif
#if FP_APP_WITH_RENDER
  registerRenderComponents(r);
#endif
  registerGameComponents(r);
#endif
}

}  // namespace

// headless_ starts as the option, but run() and runDemo() may raise it later, so later code has to
// read headless_ and not options_.headless.
App::App(Options options, std::filesystem::path exeDir)
    : options_(std::move(options)), exeDir_(std::move(exeDir)), headless_(options_.headless) {}

App::~App() { tearDown(); }

// Returns 0 for success, 1 for a bad script or a scene or script that failed, and 2 when a part is
// not built in or setUp fails. The benchmark and the scene check return their own codes.
int App::run() {
  if (options_.help) {
    std::cout << Options::helpText();
    return 0;
  }
  Assets::setRoot(Assets::locate(exeDir_));
#if FP_APP_WITH_PHYSICS
  // Set before the benchmark or setUp installs physics, so that the new default is in place by
  // then.
  if (options_.workers) setDefaultPhysicsWorkers(*options_.workers);
#endif
  if (options_.benchLiquid) {
#if FP_APP_LIQUID_BENCH
    return runLiquidBenchmark(*options_.benchLiquid, options_.liquid);
#else
    std::cerr << "frostpin: the liquid benchmark is not built into this executable\n";
    return 2;
#endif
  }
  if (options_.checkScenes) {
#if FP_APP_WITH_DATA
    registerComponents();
    return runSceneCheck(Assets::root(), std::cout);
#else
    std::cerr << "frostpin: scene files are not built into this executable\n";
    return 2;
#endif
  }
  if (!headless_ && !haveDisplay()) {
    // With options_.bare a missing display leads to the demo. Otherwise the requested run goes on,
    // and headless_ must be true before runGame hands it to setUp.
    if (options_.bare) {
      std::cout << "frostpin: no display ($DISPLAY and $WAYLAND_DISPLAY are unset): running a short "
                   "headless demo, screenshots in ./" << kDemoDir << "/\n";
      return runDemo();
    }
    std::cerr << "frostpin: no display ($DISPLAY and $WAYLAND_DISPLAY are unset): running headless\n";
    headless_ = true;
  }
  return runGame();
}

// Builds everything a run needs, in order: the data folder before the preferences opened in it,
// the component types before the scene system, the engine before its systems. Returns false only
// when a windowed run cannot get its renderer.
bool App::setUp(bool headless, bool render) {
  Application::resetQuit();
  Application::setDataDir(options_.dataDir.value_or(std::filesystem::path{}));
  Prefs::install(Prefs::open(Application::dataDir()));
  registerComponents();
  // setenv is told not to overwrite, so an audio driver already named in the environment stays.
  if (headless) {
    // Nothing of a headless run reaches the desk: no sound, no browser.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    Browser::openNothing();
  }
  engine_ = std::make_unique<Engine>();
#if FP_APP_WITH_PHYSICS
  installPhysics(*engine_);
#endif
#if FP_APP_WITH_DATA
  auto& scenes = engine_->addSystem<SceneManager>(*engine_, Assets::root());
  scenes.parseInBackground = !options_.fast;
#endif
  UiSystem::of(*engine_);
#if FP_APP_WITH_INPUT
  // After the UI system, so that the UI's sink leaves before the input system does.
  installInput(*engine_);
  connectUiToInput(*engine_);
#endif
#if FP_APP_WITH_RENDER
  if (render) {
    Texture::setAssetRoot(Assets::root().string());
    RenderOptions ro;
    ro.headless = headless;
    // Headless frames have the design size whatever the window options say, so their screenshots
    // do not vary with them.
    ro.width = headless ? Screen::kDesignWidth : options_.windowWidth;
    ro.height = headless ? Screen::kDesignHeight : options_.windowHeight;
    ro.title = Application::productName();
    ro.vsync = !options_.fast;
    try {
      render_ = &engine_->addSystem<RenderSystem>(*engine_, ro);
      attachUiToRenderer(*engine_, *render_);
      Display::attachWindow(render_->window());
    } catch (const std::exception& e) {
      // A windowed run is pointless without its window and stops here. A headless one can still
      // run scenes, scripts and the state dump, so it only logs the reason.
      if (!headless) {
        std::cerr << "frostpin: cannot open the game window: " << e.what() << "\n";
        return false;
      }
      log::warn("rendering is off for this run: {}", e.what());
    }
  }
#else
  if (!headless) {
    std::cerr << "frostpin: this executable was built without the renderer; use --headless\n";
    return false;
  }
  (void)render;
#endif
  return true;
}

// The window and render_ belong to the render system inside the engine, so both pointers are
// dropped before the engine goes. Audio and preferences outlive the engine, whose systems may
// still use them while they are destroyed. The destructor also comes here after runs that never
// called setUp, when engine_ is null.
void App::tearDown() {
  Display::attachWindow(nullptr);
  render_ = nullptr;
  engine_.reset();
  AudioDevice::close();
  Prefs::reset();
}

// On false, failure_ holds the reason for the caller to print. An empty name means the first scene
// of the build list and returns true even if that scene fails to load.
bool App::openScene(const std::string& name) {
  if (name == "test-fixture") {
    buildTestFixture(*engine_);
    return true;
  }
  if (name == "sandbox") {
#if FP_APP_SANDBOX_SCENE
    buildRenderSandbox(*engine_);
    return true;
#else
    failure_ = "the render sandbox is not built into this executable";
    return false;
#endif
  }
#if FP_APP_WITH_DATA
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
    // Appending keeps the build indices of the listed scenes unchanged. A name without a scene
    // file skips this step, and the load below reports it.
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
#else
  if (name.empty()) return true;
  failure_ = "scene '" + name + "' cannot be opened: scene files are not built into this executable";
  return false;
#endif
}

// The script is parsed before setUp, so a mistake in it ends the run before a window opens.
int App::runGame() {
  std::string error;
  if (auto s = Script::parse(options_.script, error)) {
    script_ = std::move(*s);
  } else {
    std::cerr << "frostpin: " << error << "\n";
    return 1;
  }
  if (!setUp(headless_, !options_.noRender)) return 2;
  bool opened = true;
  // A level wins over options_.scene. The number has to be in the preferences before InGame loads,
  // so that the scene can find it there.
  if (options_.level) {
    Prefs::current().setInt("selectedLevel", *options_.level);
    opened = openScene("InGame");
  } else {
    opened = openScene(options_.scene.value_or(""));
  }
  if (opened) {
    std::optional<float> seconds = options_.seconds;
    // A headless run has no window to close. With no limit and no script, the loop would go on
    // until something requested a quit. At the fixed step, 3 seconds are about 180 frames.
    if (headless_ && !seconds && !options_.frames && script_.empty()) seconds = kHeadlessDefaultSeconds;
    loop(seconds, options_.frames);
  }
  // Printed even after a failure, so the state at the point of failure can still be seen.
  if (options_.state) std::cout << stateOf(*engine_, {frames_, seconds_}).dump(2) << std::endl;
  if (!failure_.empty()) {
    std::cerr << "frostpin: " << failure_ << "\n";
    return 1;
  }
  return 0;
}

// Both limits are compared with the App's running totals, not with what this call has run, and the
// first one reached ends the loop. With neither limit nor script it runs until a quit request or a
// closed window.
void App::loop(std::optional<float> seconds, std::optional<int> frames) {
  using Clock = std::chrono::steady_clock;
  // An explicit time or frame limit takes precedence: the run then lasts that long even if the
  // script finishes sooner.
  const bool scriptEnds = !seconds && !frames && !script_.empty();
  int framesAfterScript = 0;
  auto last = Clock::now();
  while (!Application::quitRequested()) {
    // The small margin keeps rounding in the summed steps from adding a frame.
    if (seconds && seconds_ + 1e-6 >= *seconds) break;
    if (frames && frames_ >= *frames) break;
    // The first check after the script finishes counts to 1 and lets one more frame run, and the
    // second counts to 2 and stops. The effects of the last command thus get a full frame to
    // settle.
    if (scriptEnds && script_.finished() && ++framesAfterScript > 1) break;

    float dt = kFixedFrame;
    if (!options_.fast && frames_ > 0) {
      const auto now = Clock::now();
      // The clamp bounds what one frame can simulate: after a stall of 2 seconds the game advances
      // 0.1. seconds_ adds the clamped value, so it falls behind the wall clock then.
      dt = std::clamp(std::chrono::duration<float>(now - last).count(), 0.001f, 0.1f);
      last = now;
    }
    if (!headless_ && !pollWindow()) break;                 // 1
    // Runs before the engine's frame so that injected input is seen in that same frame. On an
    // error the frame is neither run nor counted.
    if (!script_.beforeFrame(*this, dt)) {                  // 2
      failure_ = script_.error();
      break;
    }
    engine_->frame(dt);                                     // 3
    ++frames_;
    seconds_ += dt;
    if (!options_.fast) {                                   // 5
      // last is the start of this frame, so only the rest is slept: after 10 ms of work, about 6.7
      // ms. A frame that overruns does not sleep.
      const auto due = last + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<float>(kFixedFrame));
      if (Clock::now() < due) std::this_thread::sleep_until(due);
      // Restarts the measurement so that a slow first frame does not count towards the second
      // one's step.
      if (frames_ == 1) last = Clock::now();
    }
  }
}

// Returns false at a quit event and leaves the events behind it unread. F11 toggles full screen
// and is still passed on to the input system.
bool App::pollWindow() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    if (e.type == SDL_QUIT) return false;
    if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F11) Display::setFullScreen(!Display::fullScreen());
#if FP_APP_WITH_INPUT
    Input::handleSdlEvent(e);
#endif
  }
  return true;
}

// --- the script's hands ----------------------------------------------------------------------

#if FP_APP_WITH_INPUT
void App::pointerDown(glm::vec2 design) { Input::injectDown(design); }
void App::pointerMove(glm::vec2 design) { Input::injectMove(design); }
void App::pointerUp(glm::vec2 design) { Input::injectUp(design); }
void App::back() { Input::injectBack(); }
#else
// Only the press and the back key warn; the move and release stay silent, so a scripted drag logs
// one line.
void App::pointerDown(glm::vec2) { log::warn("script: no input system in this build; the pointer is ignored"); }
void App::pointerMove(glm::vec2) {}
void App::pointerUp(glm::vec2) {}
void App::back() { log::warn("script: no input system in this build; the back key is ignored"); }
#endif

// Finds the point, in design coordinates, where the script should press an object. A canvas above
// the object decides first, even if the object also has a collider. On failure it returns nullopt
// and says in error why.
std::optional<glm::vec2> App::centreOf(const std::string& path, std::string& error) {
  GameObject* o = engine_->find(path);
  if (!o) {
    // The second search includes inactive objects, which tells a hidden object from a wrong path.
    error = engine_->find(path, true) ? "object '" + path + "' is hidden"
                                      : "no object '" + path + "' in scene '" + engine_->scene().name() + "'";
    return std::nullopt;
  }
  if (Canvas* c = o->getComponentInParent<Canvas>(true)) return Canvas::screenToDesign(c->rectOf(*o).center());
#if FP_APP_WITH_PHYSICS
  if (auto* col = o->getComponent<Collider2D>()) {
    Camera* cam = Camera::main();
    if (!cam) {
      error = "object '" + path + "' has a collider but the scene has no main camera";
      return std::nullopt;
    }
    // The offset is local to the object, so it goes through the transform: offset (0, 1) on an
    // unrotated object at (2, 3) with scale 2 gives (2, 5).
    const glm::vec3 world = o->transform().transformPoint({col->offset.x, col->offset.y, 0});
    return Canvas::screenToDesign(cam->worldToScreen(world));
  }
#endif
  error = "object '" + path + "' has neither a UI rect nor a collider";
  return std::nullopt;
}

void App::shot(const std::string& file) {
#if FP_APP_WITH_RENDER
  if (render_ && !render_->isNull()) {
    // A shot before the first frame would read a frame that was never drawn: draw it now.
    if (frames_ == 0) render_->render();
    if (render_->screenshot(file)) log::info("shot: {}", file);
    return;
  }
#endif
  log::warn("shot {}: nothing is rendered in this run", file);
}

// --- the demo of a machine without a display ---------------------------------------------------

int App::runDemo() {
  // In fast mode frames take the fixed step without sleeping, so 60 frames show each scene after
  // one second of game time but take only as long as the work itself.
  headless_ = true;
  options_.fast = true;
  // The demo exits with 0 whatever goes wrong and reports trouble as text.
  if (!setUp(true, true)) return 0;
  std::error_code ec;
  std::filesystem::create_directories(kDemoDir, ec);
  if (ec) std::cout << "frostpin demo: cannot make ./" << kDemoDir << "/ (" << ec.message() << "): no screenshots\n";
  if (!render_) std::cout << "frostpin demo: rendering is off on this machine: no screenshots\n";

  std::vector<std::string> names;
#if FP_APP_WITH_DATA
  for (const std::string& n : engine_->system<SceneManager>()->buildList())
    if (std::filesystem::exists(Assets::root() / SceneManager::sceneFile(n), ec)) names.push_back(n);
#endif
#if FP_APP_SANDBOX_SCENE
  names.push_back("sandbox");
#endif
  names.push_back("test-fixture");

  int shots = 0;
  for (const std::string& n : names) {
    // Cleared for each scene, so that one scene's failure is not carried into the next.
    failure_.clear();
    if (!openScene(n)) {
      std::cout << "frostpin demo: " << n << ": " << failure_ << "\n";
      continue;
    }
    const long long start = frames_;
    // The loop's limit is a total, so the frames already run are added: a scene starting at frame
    // 120 runs to 180.
    loop(std::nullopt, static_cast<int>(start + kDemoFrames));
    // The number grows only for scenes that opened, so a failed one leaves no gap; it is used up
    // even if the screenshot fails. A sandbox opened third becomes 03-sandbox.png.
    const std::string file = fmt::format("{}/{:02}-{}.png", kDemoDir, ++shots, n);
#if FP_APP_WITH_RENDER
    if (render_ && !render_->isNull() && render_->screenshot(file)) {
      std::cout << "frostpin demo: " << n << " -> " << file << "\n";
      continue;
    }
#endif
    std::cout << "frostpin demo: " << n << " ran " << (frames_ - start) << " frames\n";
  }
  failure_.clear();
  return 0;
}

}  // namespace fp::app
