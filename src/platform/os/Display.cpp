/*
 * Keeps the wanted full-screen flag and sleep timeout apart from the window they act on. Setters
 * store the value first and then push it to the window, if there is one. Attaching a window pushes
 * both stored values, so settings made earlier are not lost.
 */
#include "platform/os/Display.h"

#include "platform/log/Log.h"
#include "platform/os/Window.h"

namespace fp {
namespace {
struct DisplayState {
  Window* window = nullptr;
  bool fullScreen = false;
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

bool Display::fullScreen() { return state().fullScreen; }

void Display::setFullScreen(bool on) {
  // Only a change is logged, but the value is applied every time.
  if (state().fullScreen != on) log::info("display: full screen {}", on ? "on" : "off");
  state().fullScreen = on;
  applyFullScreen();
}

int Display::sleepTimeout() { return state().sleepTimeout; }

void Display::setSleepTimeout(int timeout) {
  // A timeout of 30 is stored and logged as "30 s", yet reaches the window as keepAwake(false).
  state().sleepTimeout = timeout;
  log::info("display: sleep timeout {}", timeout == kNeverSleep ? std::string("never")
                                         : timeout == kSystemSetting ? std::string("system")
                                                                     : fmt::format("{} s", timeout));
  applySleepTimeout();
}

}  // namespace fp
