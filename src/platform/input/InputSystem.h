#pragma once
// The engine system behind Input: the queue of the frame's events, the sinks, the press in
// progress and the back-key listeners. One per engine.

#include <functional>
#include <vector>

#include <glm/glm.hpp>

#include "platform/log/Log.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Handle.h"

namespace fp {

class Camera;
class PointerSink;

class InputSystem : public System {
 public:
  enum class Kind { Down, Move, Up, Back };
  struct Event {
    Kind kind;
    glm::vec2 design;
  };

  explicit InputSystem(Engine& engine);
  ~InputSystem() override;
  static InputSystem* current();

  void queue(Event e) {
    // Scripts and replays are checked before they play; this keeps any other source from handing
    // the picker a point the physics cannot query.
    if (!Screen::withinPointerReach(e.design)) {
      log::warn("input: a pointer event at ({}, {}) lies far outside the frame; dropped", e.design.x, e.design.y);
      return;
    }
    if (onQueued) onQueued(e);
    queue_.push_back(e);
  }
  // Hears every event as it is queued, whatever its source (window, script, replay): what a
  // recording of the run writes down.
  std::function<void(const Event&)> onQueued;
  void input() override;
  void componentAdded(Component& c) override;
  void componentRemoved(Component& c) override;

  // As Camera::main(), from the cameras this system keeps, without a walk over every component.
  Camera* mainCamera() const;

  bool backPressed() const { return backThisFrame_; }
  int subscribeBack(std::function<void()> fn);
  void unsubscribeBack(int id);
  void addSink(PointerSink& sink, int priority);
  void removeSink(PointerSink& sink);

  bool held() const { return held_; }
  glm::vec2 position() const { return position_; }
  GameObject* pressed() const { return target_.get(); }
  // Whether a touch is the one being followed (the backend's finger ids).
  bool followsFinger(long long id) const { return held_ && finger_ == id; }
  void setFinger(long long id) { finger_ = id; }

 private:
  struct Sink {
    PointerSink* sink;
    int priority;
  };
  struct Listener {
    int id;
    std::function<void()> fn;
  };

  void down(glm::vec2 design);
  void move(glm::vec2 design);
  void up(glm::vec2 design);
  void back();

  Engine& engine_;
  std::vector<Event> queue_, draining_;
  std::vector<Sink> sinks_;
  std::vector<Listener> listeners_;
  int nextListener_ = 1;
  bool backThisFrame_ = false;
  bool held_ = false;
  long long finger_ = -1;
  glm::vec2 position_{0.0f};
  PointerSink* owner_ = nullptr;  // the sink that took the press in progress
  Handle<GameObject> target_;     // the object that took it
  glm::vec3 lastWorld_{0.0f};
  std::vector<Camera*> cameras_;
};

// Adds the input system to `engine` (once).
InputSystem& installInput(Engine& engine);

}  // namespace fp
