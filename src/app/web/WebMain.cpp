// frostpin in the browser. The page's loop owns the frames: main() mounts the data folder, and
// once IndexedDB has been read the game starts and runs one turn a frame (requestAnimationFrame).
// The page passes its settings in the address: ?config=URL for the configuration base (else the
// page's own folder's config/).
#include <emscripten/emscripten.h>

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/App.h"
#include "app/Options.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/prefs/web/WebDataFolder.h"

namespace {

std::unique_ptr<fp::app::App> gApp;
double gLast = 0;

// The configuration base: ?config=URL, else the page's folder + "config/". Returned in malloc'd
// memory.
EM_JS(char*, fp_page_config_base, (), {
  const params = new URLSearchParams(location.search);
  const base = params.get('config') || new URL('config/', location.href).href;
  const size = lengthBytesUTF8(base) + 1;
  const out = _malloc(size);
  stringToUTF8(base, out, size);
  return out;
});

EM_JS(void, fp_page_started, (int ok), {
  if (Module.onGameStarted) Module.onGameStarted(ok !== 0);
});

// Each frame for the page's own figures: when it started (ms on the page's clock) and how long
// the game's turn took; the first one marks the time to the first frame.
EM_JS(void, fp_page_frame, (double start, double turnMs), {
  const f = Module.fpFrames;
  if (!f.length) Module.fpFirstFrame = start + turnMs;
  f.push([start, turnMs]);
  if (f.length > 4000) f.splice(0, f.length - 4000);
});

void frame() {
  const double now = emscripten_get_now();
  // The first frame and a tab back from the background count as one ordinary frame.
  const float dt = gLast == 0 ? 1.0f / 60.0f : std::clamp(static_cast<float>((now - gLast) / 1000.0), 0.001f, 0.1f);
  gLast = now;
  const bool goesOn = gApp->turn(dt);
  fp_page_frame(now, emscripten_get_now() - now);
  if (!goesOn) {
    fp::log::info("web: the game stopped");
    emscripten_cancel_main_loop();
  }
}

void start(bool /*persistent*/) {
  char* base = fp_page_config_base();
  const std::string configBase = base;
  std::free(base);
  std::vector<std::string> args = {"frostpin", "--config-base", configBase};
  std::vector<const char*> argv;
  for (const std::string& a : args) argv.push_back(a.c_str());
  std::string error;
  auto options = fp::app::Options::parse(static_cast<int>(argv.size()), argv.data(), error);
  if (!options) {
    std::cerr << "frostpin: " << error << "\n";
    fp_page_started(0);
    return;
  }
  gApp = std::make_unique<fp::app::App>(std::move(*options), "/");
  if (!gApp->start()) {
    fp_page_started(0);
    return;
  }
  fp_page_started(1);
  emscripten_set_main_loop(frame, 0, 0);
}

}  // namespace

// The browser's back (the page's history) is the game's back key.
extern "C" EMSCRIPTEN_KEEPALIVE void fp_web_back() { fp::Input::injectBack(); }

// The page's test hooks (make test-web): "x y" in design px of an object, or "error: why"; the
// run's state as JSON. The text lives until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* fp_web_centre(const char* path) {
  static std::string out;
  std::string error;
  const auto c = gApp ? gApp->objectCentre(path, error) : std::nullopt;
  out = c ? std::to_string(c->x) + " " + std::to_string(c->y) : "error: " + (gApp ? error : std::string("not started"));
  return out.c_str();
}

extern "C" EMSCRIPTEN_KEEPALIVE const char* fp_web_state() {
  static std::string out;
  out = gApp ? gApp->stateJson() : "null";
  return out.c_str();
}

int main() {
  fp::web::mountDataFolder(start);
  return 0;  // the runtime stays: the page's loop goes on
}
