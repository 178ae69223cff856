#include "platform/os/Display.h"

#include "platform/log/Log.h"
#include "platform/os/Window.h"

namespace fp {
namespace {
struct DisplayState {
  Window* window = nullptr;
  bool asked = false;       // the game's switch
  bool fullScreen = false;  // the screen's state
  int sleepTimeout = Display::kSystemSetting;
};
DisplayState& state() {
  static DisplayState s;
  return s;
}

void applyFullScreen() {
  if (!state().window) return;
  state().window->setFullScreen(state().fullScreen);
}

void applySleepTimeout() {
  // Without a window there is no screen to keep awake.
  if (state().window) state().window->keepAwake(state().sleepTimeout == Display::kNeverSleep);
}
}  // namespace

void Display::attachWindow(Window* window) {
  state().window = window;
  applyFullScreen();
  applySleepTimeout();
}

bool Display::gameSwitchesTheScreen() {
#if defined(__ANDROID__)
  return true;
#else
  return false;
#endif
}

bool Display::fullScreenAsked() { return state().asked; }

bool Display::fullScreen() { return state().fullScreen; }

void Display::setFullScreen(bool on) {
  state().asked = on;
  if (!gameSwitchesTheScreen()) {
    log::debug("display: the game asks for full screen {}; the desktop window stays as the player has it (F11)", on ? "on" : "off");
    return;
  }
  if (state().fullScreen != on) log::info("display: full screen {}", on ? "on" : "off");
  state().fullScreen = on;
  applyFullScreen();
}

void Display::togglePlayerFullScreen() {
  state().fullScreen = !state().fullScreen;
  log::info("display: full screen {} (the player's switch)", state().fullScreen ? "on" : "off");
  applyFullScreen();
}

int Display::sleepTimeout() { return state().sleepTimeout; }

void Display::setSleepTimeout(int timeout) {
  state().sleepTimeout = timeout;
  log::info("display: sleep timeout {}", timeout == kNeverSleep ? std::string("never")
                                         : timeout == kSystemSetting ? std::string("system")
                                                                     : fmt::format("{} s", timeout));
  applySleepTimeout();
}

}  // namespace fp
