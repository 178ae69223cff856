#include <SDL.h>

#include "platform/log/Log.h"
#include "platform/os/detail/FullScreen.h"

namespace fp::detail {

// The desktop's full screen at its own resolution.
bool setWindowFullScreen(SDL_Window* window, bool on) {
  if (SDL_SetWindowFullscreen(window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) return true;
  log::warn("display: full screen {} failed: {}", on ? "on" : "off", SDL_GetError());
  return false;
}

}  // namespace fp::detail
