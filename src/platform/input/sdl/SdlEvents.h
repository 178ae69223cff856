#pragma once
// SDL's events as the game's input: mouse left button, one finger, Escape / AC Back.

union SDL_Event;

namespace fp::sdl {

// Queues the event for the next frame when it is one of the above; others are ignored.
void queueInputEvent(const SDL_Event& event);

}  // namespace fp::sdl
