/*
 * Implements Window on SDL2 with an OpenGL ES 3.0 context. open() brings up the video subsystem,
 * sets the context attributes, creates the window and then the context, and undoes the finished
 * steps before throwing if a later one fails. On success the SdlWindow takes over both handles and
 * its own hold on the video subsystem, and gives them back when destroyed.
 */
#include <SDL.h>

#include <stdexcept>

#include "platform/log/Log.h"
#include "platform/os/Window.h"
#include "platform/os/detail/FullScreen.h"

namespace fp {
namespace {

class SdlWindow final : public Window {
 public:
  SdlWindow(SDL_Window* window, SDL_GLContext context) : window_(window), context_(context) {}
  // Released in reverse order of creation: the context, the window it was made for, then the
  // subsystem.
  ~SdlWindow() override {
    SDL_GL_DeleteContext(context_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  glm::ivec2 drawableSize() const override {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return {w, h};
  }
  void swap() override { SDL_GL_SwapWindow(window_); }
  bool setFullScreen(bool on) override { return detail::setWindowFullScreen(window_, on); }
  void keepAwake(bool on) override {
    if (on)
      SDL_DisableScreenSaver();
    else
      SDL_EnableScreenSaver();
  }
  std::string driver() const override {
    const char* d = SDL_GetCurrentVideoDriver();
    // SDL returns null when no video driver is initialised, and a std::string cannot be built from
    // null.
    return d ? d : "no driver";
  }

 private:
  SDL_Window* window_;
  SDL_GLContext context_;
};

}  // namespace

std::unique_ptr<Window> Window::open(const WindowOptions& options) {
  // SDL picks its driver during video start-up, so the hint has to come first; the override
  // priority beats an SDL_VIDEODRIVER environment setting.
  if (options.headless) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
    throw std::runtime_error(std::string("render: SDL video does not start: ") + SDL_GetError());
  // These attributes must be set before SDL_CreateWindow, since the window's pixel format is
  // chosen from them.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
  const Uint32 flags = SDL_WINDOW_OPENGL | (options.headless ? 0u : SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  SDL_Window* window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        options.width, options.height, flags);
  if (!window) {
    // Error text and driver name are taken before the shutdown below, which can change both.
    const std::string err = SDL_GetError();
    const char* driver = SDL_GetCurrentVideoDriver();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    throw std::runtime_error("render: no window (" + std::string(driver ? driver : "no driver") + "): " + err);
  }
  SDL_GLContext context = SDL_GL_CreateContext(window);
  if (!context) {
    const std::string err = SDL_GetError();
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    throw std::runtime_error("render: no OpenGL ES 3.0 context: " + err);
  }
  SDL_GL_MakeCurrent(window, context);
  // The swap interval belongs to the current context, so it follows SDL_GL_MakeCurrent.
  SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
  return std::make_unique<SdlWindow>(window, context);
}

}  // namespace fp
