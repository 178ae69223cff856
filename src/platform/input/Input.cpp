/*
 * Forwards SDL events, scripted events and queries to the InputSystem of the current engine.
 * Device and injected events are converted to design px and queued; hooks, sinks and listeners run
 * later, when InputSystem::input() drains the queue. The system is looked up on every call that
 * needs it, not stored. Without one, queries answer false, zero or null, injecting and subscribing
 * log a warning, and removals do nothing.
 */
#include "platform/input/Input.h"

#include <SDL.h>

#include "platform/input/InputSystem.h"
#include "platform/input/PointerPicker.h"
#include "platform/log/Log.h"
#include "platform/scene/Camera.h"

namespace fp {
namespace {

void push(InputSystem::Kind kind, glm::vec2 design) {
  InputSystem* s = InputSystem::current();
  if (!s) {
    log::warn("input: no input system installed; event dropped");
    return;
  }
  s->queue({kind, design});
}

glm::vec2 windowToDesign(int x, int y) { return Input::screenToDesign({static_cast<float>(x), static_cast<float>(y)}); }

// SDL gives finger positions as fractions of the window, so the window size is not needed: (0.5,
// 0.25) becomes (540, 480) in the 1080x1920 frame.
glm::vec2 touchToDesign(float x, float y) {
  return {x * static_cast<float>(Screen::kDesignWidth), y * static_cast<float>(Screen::kDesignHeight)};
}

}  // namespace

void Input::handleSdlEvent(const SDL_Event& e) {
  InputSystem* s = InputSystem::current();
  if (!s) return;
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      // Touches arrive as finger events too; their mouse copies would press twice.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return;
      s->queue({e.type == SDL_MOUSEBUTTONDOWN ? InputSystem::Kind::Down : InputSystem::Kind::Up,
                windowToDesign(e.button.x, e.button.y)});
      return;
    case SDL_MOUSEMOTION:
      // Motion without the left button is hovering and is not queued.
      if (e.motion.which == SDL_TOUCH_MOUSEID || !(e.motion.state & SDL_BUTTON_LMASK)) return;
      s->queue({InputSystem::Kind::Move, windowToDesign(e.motion.x, e.motion.y)});
      return;
    case SDL_FINGERDOWN:
      if (s->held()) return;  // one pointer
      // Remembered so that followsFinger() can tell this finger's motion and release from those of
      // others; InputSystem::up() resets it to -1.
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
      // Holding the key down makes SDL repeat the event; one press must give one Back.
      if (e.key.repeat) return;
      if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK)
        s->queue({InputSystem::Kind::Back, {}});
      return;
    default:
      return;
  }
}

void Input::injectDown(glm::vec2 designPx) { push(InputSystem::Kind::Down, designPx); }
void Input::injectMove(glm::vec2 designPx) { push(InputSystem::Kind::Move, designPx); }
void Input::injectUp(glm::vec2 designPx) { push(InputSystem::Kind::Up, designPx); }
void Input::injectBack() { push(InputSystem::Kind::Back, {}); }

bool Input::backPressed() {
  InputSystem* s = InputSystem::current();
  return s && s->backPressed();
}

int Input::subscribeBack(std::function<void()> fn) {
  InputSystem* s = InputSystem::current();
  if (!s) {
    log::warn("input: no input system installed; back-key listener not added");
    // Ids handed out by InputSystem start at 1, so 0 matches no listener and may be passed to
    // unsubscribeBack without effect.
    return 0;
  }
  return s->subscribeBack(std::move(fn));
}

void Input::unsubscribeBack(int id) {
  if (InputSystem* s = InputSystem::current()) s->unsubscribeBack(id);
}

bool Input::pointerHeld() {
  InputSystem* s = InputSystem::current();
  return s && s->held();
}

glm::vec2 Input::pointerPosition() {
  InputSystem* s = InputSystem::current();
  return s ? s->position() : glm::vec2(0.0f);
}

GameObject* Input::pressedObject() {
  InputSystem* s = InputSystem::current();
  return s ? s->pressed() : nullptr;
}

void Input::addSink(PointerSink& sink, int priority) {
  if (InputSystem* s = InputSystem::current())
    s->addSink(sink, priority);
  else
    log::warn("input: no input system installed; pointer sink not added");
}

void Input::removeSink(PointerSink& sink) {
  if (InputSystem* s = InputSystem::current()) s->removeSink(sink);
}

// Scales each axis on its own. In a 540x960 window, design (540, 480) lands on screen (270, 240).
glm::vec2 Input::designToScreen(glm::vec2 d) {
  return {d.x * Screen::width() / Screen::kDesignWidth, d.y * Screen::height() / Screen::kDesignHeight};
}

// Inverse of designToScreen. It divides by the screen size, so neither side may be zero.
glm::vec2 Input::screenToDesign(glm::vec2 s) {
  return {s.x * Screen::kDesignWidth / Screen::width(), s.y * Screen::kDesignHeight / Screen::height()};
}

// A query only: sinks are not asked and no hook runs. The system's camera list is preferred;
// without a system the camera comes from Camera::main().
GameObject* Input::pick(glm::vec2 designPx) {
  InputSystem* s = InputSystem::current();
  Camera* cam = s ? s->mainCamera() : Camera::main();
  return cam ? PointerPicker::pick(*cam, designToScreen(designPx)) : nullptr;
}

}  // namespace fp
