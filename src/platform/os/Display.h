#pragma once
// The screen's full-screen switch and sleep timeout. Both are settings the game asks for at any
// time; they take effect on the window once one is attached (a headless run has none and only
// records them). On the desktop the window's full screen is the player's alone (see below).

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

  // The game's own full-screen switch (the first start's). A phone's screen follows it; on the
  // desktop (and in a browser) it is only recorded: the window opens at its size and leaves full
  // screen to the player (F11), so a game never takes the whole desktop by itself.
  static bool gameSwitchesTheScreen();
  static bool fullScreenAsked();
  static void setFullScreen(bool on);

  // Whether the screen is full now: the window's state on the desktop, the game's on a phone.
  static bool fullScreen();
  // The player's switch (F11): full screen on or back to the window, whatever the game asked.
  static void togglePlayerFullScreen();

  // kNeverSleep keeps the screen awake (the screen saver is off while the game runs); any other
  // value (a number of seconds or kSystemSetting) leaves it to the system, as the desktop has no
  // per-application timeout.
  static int sleepTimeout();
  static void setSleepTimeout(int timeout);
};

}  // namespace fp
