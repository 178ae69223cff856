#pragma once
// The game's window (or offscreen frame) with its OpenGL ES 3.0 context, current on the main
// thread. The target's backend makes it (os/sdl/ on the desktop and in the browser); the
// renderer owns the only one and Display applies the screen settings to it.

#include <memory>
#include <string>

#include <glm/vec2.hpp>

namespace fp {

struct WindowOptions {
  std::string title = "frostpin";
  int width = 0;  // pixels asked for; the drawable may differ (high-density screens, browsers)
  int height = 0;
  bool headless = false;  // an offscreen frame, no display needed
  bool vsync = true;
};

class Window {
 public:
  // Throws std::runtime_error saying why when the window or its context cannot be made.
  static std::unique_ptr<Window> open(const WindowOptions& options);

  Window() = default;
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;
  virtual ~Window() = default;

  // Pixels the context draws into now.
  virtual glm::ivec2 drawableSize() const = 0;
  // Shows the finished frame.
  virtual void swap() = 0;
  // Desktop full screen on, or back to the window; false (and a log line) when refused.
  virtual bool setFullScreen(bool on) = 0;
  // Keeps the screen from dimming while on.
  virtual void keepAwake(bool on) = 0;
  // The video driver's name, for the log ("x11", "offscreen", ...).
  virtual std::string driver() const = 0;
};

}  // namespace fp
