/*
 * Drains SDL's event queue once per call and turns left-button, single-finger and back-key events
 * into design-px events on the current InputSystem. The pump notes quit and F11 itself and hands
 * events on to queueInputEvent, which filters them and converts their positions. The finger being
 * followed is remembered in the InputSystem, not here.
 */
#include "platform/input/sdl/SdlEvents.h"

#include <SDL.h>

#include "platform/input/EventPump.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/scene/Camera.h"

namespace fp::sdl {
namespace {

// The mouse is in window coordinates, which a high-density screen (or a browser's pixel ratio)
// draws with more pixels than it has coordinates.
glm::vec2 windowToDesign(Uint32 windowId, int x, int y) {
  // Both stay 0 when the id names no window, which leads to the fallback below.
  int w = 0, h = 0;
  if (SDL_Window* window = SDL_GetWindowFromID(windowId)) SDL_GetWindowSize(window, &w, &h);
  // Without a usable window size the coordinates are taken as screen px, which also avoids
  // dividing by zero.
  if (w <= 0 || h <= 0) return Input::screenToDesign({static_cast<float>(x), static_cast<float>(y)});
  // In a 540x960 window a click at (270, 240) gives (540, 480), whatever the pixel density.
  return {static_cast<float>(x) * Screen::kDesignWidth / w, static_cast<float>(y) * Screen::kDesignHeight / h};
}

// SDL reports touches as fractions of the window, so (0.5, 0.25) becomes (540, 480) without asking
// for its size.
glm::vec2 touchToDesign(float x, float y) {
  return {x * static_cast<float>(Screen::kDesignWidth), y * static_cast<float>(Screen::kDesignHeight)};
}

}  // namespace

void queueInputEvent(const SDL_Event& e) {
  InputSystem* s = InputSystem::current();
  if (!s) return;
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      // Touches arrive as finger events too; their mouse copies would press twice.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return;
      s->queue({e.type == SDL_MOUSEBUTTONDOWN ? InputSystem::Kind::Down : InputSystem::Kind::Up,
                windowToDesign(e.button.windowID, e.button.x, e.button.y)});
      return;
    case SDL_MOUSEMOTION:
      // Motion without the left button down is mere hovering and queues nothing.
      if (e.motion.which == SDL_TOUCH_MOUSEID || !(e.motion.state & SDL_BUTTON_LMASK)) return;
      s->queue({InputSystem::Kind::Move, windowToDesign(e.motion.windowID, e.motion.x, e.motion.y)});
      return;
    case SDL_FINGERDOWN:
      if (s->held()) return;  // one pointer
      s->setFinger(static_cast<long long>(e.tfinger.fingerId));
      s->queue({InputSystem::Kind::Down, touchToDesign(e.tfinger.x, e.tfinger.y)});
      return;
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      if (!s->followsFinger(static_cast<long long>(e.tfinger.fingerId))) return;
      s->queue({e.type == SDL_FINGERUP ? InputSystem::Kind::Up : InputSystem::Kind::Move,
                touchToDesign(e.tfinger.x, e.tfinger.y)});
      return;
    case SDL_KEYDOWN:
      // A key held down sends repeats; only the first press counts as Back.
      if (e.key.repeat) return;
      if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK)
        s->queue({InputSystem::Kind::Back, {}});
      return;
    default:
      return;
  }
}

}  // namespace fp::sdl

namespace fp {

PumpedEvents EventPump::pump(bool forwardInput) {
  PumpedEvents out;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    if (e.type == SDL_QUIT) {
      out.quit = true;
      return out;
    }
    if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F11) out.fullScreenKey = true;
    // With forwarding off the events have still been polled, so they are discarded and do not turn
    // up in a later frame.
    if (forwardInput) sdl::queueInputEvent(e);
  }
  return out;
}

}  // namespace fp
