/*
 * Drains the queued events once per input() call and follows a single press from down to up.
 * down() picks one receiver, either the first sink that accepts or the object under the pointer,
 * and move() and up() then address that receiver wherever the pointer goes. held_, owner_, target_
 * and lastWorld_ carry the press across frames; owner_ and target_ are not both set. Back events
 * run the listeners instead. Component notifications keep the camera list that picking and world
 * positions depend on.
 */
#include "platform/input/InputSystem.h"

#include <algorithm>

#include "platform/input/Input.h"
#include "platform/input/PointerPicker.h"
#include "platform/input/PointerSink.h"
#include "platform/scene/Camera.h"
#include "platform/scene/GameObject.h"

namespace fp {
namespace {

InputSystem* gCurrent = nullptr;

// Hooks may change the component list while it is walked, hence indices rather than iterators. n
// keeps components added by a hook from getting this event, and the second bound stops the loop if
// the list shrinks.
void callHooks(GameObject& o, void (Component::*hook)(const PointerEvent&), const PointerEvent& e) {
  if (!o.activeInHierarchy()) return;
  const auto& comps = o.components();
  for (size_t i = 0, n = comps.size(); i < n && i < comps.size(); ++i) {
    Component* c = comps[i].get();
    if (c->isActiveAndEnabled()) (c->*hook)(e);
  }
}

}  // namespace

InputSystem::InputSystem(Engine& engine) : engine_(engine) { gCurrent = this; }

InputSystem::~InputSystem() {
  // Another system may have taken the slot since; its entry must stay.
  if (gCurrent == this) gCurrent = nullptr;
}

// The cached pointer counts only while its engine is the current one. Otherwise the current engine
// is asked again, and the cache becomes null if it has no input system.
InputSystem* InputSystem::current() {
  Engine* e = Engine::current();
  if (gCurrent && e == &gCurrent->engine_) return gCurrent;
  gCurrent = e ? e->system<InputSystem>() : nullptr;
  return gCurrent;
}

void InputSystem::input() {
  // Cleared before the events are handled, so backPressed() holds from the Back event until the
  // next input() call.
  backThisFrame_ = false;
  // Hooks may inject more; those wait for the next frame.
  draining_.swap(queue_);
  for (const Event& e : draining_) {
    switch (e.kind) {
      case Kind::Down: down(e.design); break;
      case Kind::Move: move(e.design); break;
      case Kind::Up: up(e.design); break;
      case Kind::Back: back(); break;
    }
  }
  // Must be empty before the next swap, or the handled events would return to the queue and run
  // again.
  draining_.clear();
}

void InputSystem::down(glm::vec2 design) {
  if (held_) up(position_);  // a lost release: close the press before the next one
  held_ = true;
  position_ = design;
  owner_ = nullptr;
  target_ = nullptr;
  const glm::vec2 screen = Input::designToScreen(design);
  // Sinks are ordered by falling priority, and the first to accept ends the search, so objects
  // beneath it get no press.
  for (const Sink& s : sinks_) {
    if (s.sink->pointerDown(screen)) {
      owner_ = s.sink;
      return;
    }
  }
  Camera* cam = mainCamera();
  if (!cam) return;
  GameObject* hit = PointerPicker::pick(*cam, screen);
  if (!hit) return;
  // Set before the hooks run so that pressedObject() already answers inside onPress. lastWorld_
  // becomes the base for the first drag's delta.
  target_ = hit;
  lastWorld_ = cam->screenToWorld(screen);
  PointerEvent ev{design, lastWorld_, glm::vec3(0.0f)};
  callHooks(*hit, &Component::onPress, ev);
}

void InputSystem::move(glm::vec2 design) {
  if (!held_) return;
  position_ = design;
  const glm::vec2 screen = Input::designToScreen(design);
  if (owner_) {
    owner_->pointerMove(screen);
    return;
  }
  GameObject* t = target_.get();
  Camera* cam = mainCamera();
  if (!t || !cam) return;
  const glm::vec3 world = cam->screenToWorld(screen);
  // The delta runs from the previous event, not from the press: world points (1, 2), (3, 2), (3,
  // 5) give (2, 0) and then (0, 3).
  PointerEvent ev{design, world, world - lastWorld_};
  lastWorld_ = world;
  callHooks(*t, &Component::onDrag, ev);
}

// The press is closed before anyone is told, so code called from pointerUp or onRelease sees no
// held pointer and no pressed object.
void InputSystem::up(glm::vec2 design) {
  if (!held_) return;
  held_ = false;
  finger_ = -1;
  position_ = design;
  const glm::vec2 screen = Input::designToScreen(design);
  if (PointerSink* owner = owner_) {
    owner_ = nullptr;
    owner->pointerUp(screen);
    return;
  }
  GameObject* t = target_.get();
  target_ = nullptr;
  Camera* cam = mainCamera();
  if (!t) return;
  // Without a camera the release still arrives, at the last known world point and with a zero
  // delta, whereas move() skips the drag.
  const glm::vec3 world = cam ? cam->screenToWorld(screen) : lastWorld_;
  PointerEvent ev{design, world, world - lastWorld_};
  callHooks(*t, &Component::onRelease, ev);
}

void InputSystem::back() {
  backThisFrame_ = true;
  // A listener may subscribe or unsubscribe others: run a copy.
  const std::vector<Listener> now = listeners_;
  // The check against the live list skips a listener that an earlier one has just unsubscribed.
  // One added during the run waits for the next Back.
  for (const Listener& l : now)
    if (std::any_of(listeners_.begin(), listeners_.end(), [&](const Listener& x) { return x.id == l.id; })) l.fn();
}

void InputSystem::componentAdded(Component& c) {
  if (auto* cam = dynamic_cast<Camera*>(&c)) cameras_.push_back(cam);
}

void InputSystem::componentRemoved(Component& c) {
  // The list holds plain pointers, so a camera has to leave it when its component is removed.
  if (auto* cam = dynamic_cast<Camera*>(&c)) std::erase(cameras_, cam);
}

// The first match in the order of adding wins. Tag and enabled state are read on each call, so
// changes to them count at once.
Camera* InputSystem::mainCamera() const {
  for (Camera* c : cameras_)
    if (c->isActiveAndEnabled() && c->gameObject().tag() == "MainCamera") return c;
  return nullptr;
}

int InputSystem::subscribeBack(std::function<void()> fn) {
  listeners_.push_back({nextListener_, std::move(fn)});
  return nextListener_++;
}

void InputSystem::unsubscribeBack(int id) {
  std::erase_if(listeners_, [id](const Listener& l) { return l.id == id; });
}

// Removing first keeps a sink from being listed twice and lets a second call change its priority.
// The insertion point is the first strictly lower priority, so adding 5 to 10, 5, 0 gives 10, 5,
// 5, 0 with the new one last among equals.
void InputSystem::addSink(PointerSink& sink, int priority) {
  removeSink(sink);
  auto at = std::find_if(sinks_.begin(), sinks_.end(), [&](const Sink& s) { return s.priority < priority; });
  sinks_.insert(at, {&sink, priority});
}

void InputSystem::removeSink(PointerSink& sink) {
  std::erase_if(sinks_, [&](const Sink& s) { return s.sink == &sink; });
  // The rest of that press then reaches nobody, as target_ is null when a sink took it.
  if (owner_ == &sink) owner_ = nullptr;
}

InputSystem& installInput(Engine& engine) {
  if (auto* s = engine.system<InputSystem>()) return *s;
  InputSystem& s = engine.addSystem<InputSystem>(engine);
  // Cameras made before the system was added are entered by hand so that mainCamera() can find
  // them.
  for (Camera* c : engine.findAll<Camera>(true)) s.componentAdded(*c);
  return s;
}

}  // namespace fp
