#pragma once
// How the target puts the game's window into full screen.

struct SDL_Window;

namespace fp::detail {

// False (and a log line) when refused.
bool setWindowFullScreen(SDL_Window* window, bool on);

}  // namespace fp::detail
