#pragma once
// The screen's full-screen switch and sleep timeout. Both are settings the game asks for at any
// time; they take effect on the window once one is attached (a headless run has none and only
// records them).

namespace fp {

class Window;

class Display {
 public:
  // Sleep timeouts, as the game sets them: never dim, or leave it to the system.
  static constexpr int kNeverSleep = -1;
  static constexpr int kSystemSetting = -2;

  // The window the settings apply to; not owned. Attaching applies the current settings;
  // nullptr detaches (call it before the window is destroyed).
  static void attachWindow(Window* window);

  static bool fullScreen();
  // Desktop full screen on, or back to the window.
  static void setFullScreen(bool on);

  // kNeverSleep keeps the screen awake (the screen saver is off while the game runs); any other
  // value (a number of seconds or kSystemSetting) leaves it to the system, as the desktop has no
  // per-application timeout.
  static int sleepTimeout();
  static void setSleepTimeout(int timeout);
};

}  // namespace fp
