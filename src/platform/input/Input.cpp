/*
 * Passes the static input calls on to the InputSystem that is current at the time of the call.
 * Injected events go into its queue, and the queries read the state it keeps between frames.
 * Without a system, injecting, subscribing and adding a sink log a warning, while the removals do
 * nothing and the queries return false, zero or null.
 */
#include "platform/input/Input.h"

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

}  // namespace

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
    // Ids count up from nextListener_, which starts at 1, so 0 can stand for no listener.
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

glm::vec2 Input::designToScreen(glm::vec2 d) {
  // Each axis scales on its own: on a 540x960 screen the design point (540, 480) becomes (270,
  // 240).
  return {d.x * Screen::width() / Screen::kDesignWidth, d.y * Screen::height() / Screen::kDesignHeight};
}

glm::vec2 Input::screenToDesign(glm::vec2 s) {
  return {s.x * Screen::kDesignWidth / Screen::width(), s.y * Screen::kDesignHeight / Screen::height()};
}

GameObject* Input::pick(glm::vec2 designPx) {
  InputSystem* s = InputSystem::current();
  // The system's own camera list spares a walk over every component; Camera::main() keeps picking
  // possible without a system.
  Camera* cam = s ? s->mainCamera() : Camera::main();
  return cam ? PointerPicker::pick(*cam, designToScreen(designPx)) : nullptr;
}

}  // namespace fp
