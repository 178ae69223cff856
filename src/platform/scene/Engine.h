#pragma once
// The engine: the running scene, the objects kept across loads, the clock, delayed calls,
// sequences, tweens and the systems (physics, input, rendering, ...) that plug into the frame.
//
// One frame (Engine::frame) runs, in this order:
//   1. input events of the frame (presses, drags, back key)           System::input
//   2. fixed physics steps due: component steps, then each system's    onPhysicsStep, System::physicsStep
//      world step and contact hooks
//   3. every-frame hooks                                                onFrame
//   4. delayed calls, then timed sequences, that are due
//   5. tweens advance and call back
//   6. render: cameras, camera-image hooks, UI, present                 System::render
//   7. destroyed objects go, then scene loads requested during the frame take effect
// First-frame hooks run before steps 2 and 3 for every component that is active and not yet
// started, so a component sees its first frame before its first step of either kind. While the
// engine holds (hold: a scene built over frames), a frame runs the hold's slice and nothing else.

#include <deque>
#include <functional>
#include <memory>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/time/Scheduler.h"
#include "platform/time/Sequence.h"
#include "platform/time/Time.h"

namespace fp {

class TweenManager;

// A piece of the engine that takes part in the frame. Systems are owned by the engine.
class System {
 public:
  virtual ~System() = default;
  virtual void input() {}
  virtual void physicsStep(float fixedDelta) {}
  virtual void render() {}
  // A new scene has been installed (its objects are created and activated).
  virtual void sceneInstalled(Scene&) {}
  // Called for every component that goes live or leaves, so systems can track what they own.
  virtual void componentAdded(Component&) {}
  virtual void componentRemoved(Component&) {}
};

class Engine {
 public:
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The engine of the running game (the last one constructed and not yet destroyed).
  static Engine* current();

  Clock& clock() { return clock_; }
  Scheduler& scheduler() { return scheduler_; }
  // Delayed calls due in real time, whatever the time scale (run just after the game-time ones).
  Scheduler& realtimeScheduler() { return realtimeScheduler_; }
  SequenceRunner& sequences() { return sequences_; }
  TweenManager& tweens() { return *tweens_; }

  // --- scenes and objects ------------------------------------------------------------------

  Scene& scene() { return *scene_; }
  // Replaces the running scene: the old scene's objects are destroyed (all but those kept
  // across loads), then every object of the new one is created, then the active ones activated.
  void installScene(std::unique_ptr<Scene> scene);
  // A new live object at the top of the running scene, or under `parent`.
  GameObject& createObject(std::string name, GameObject* parent = nullptr);
  // Queues an object (and its children) or a component for removal at the end of the frame.
  void destroy(GameObject& object);
  void destroy(Component& component);
  // Makes an object survive scene loads; it moves to the top level.
  void keep(GameObject& object);
  const std::vector<std::unique_ptr<GameObject>>& keptObjects() const { return kept_; }

  // Every top-level object: the running scene's, then the kept ones.
  std::vector<GameObject*> roots() const;
  // An object by path from a top-level object, "Canvas/Menu/Play"; active ones unless asked.
  GameObject* find(std::string_view path, bool includeHidden = false) const;
  // The first active and enabled component of type T, in the running scene or the kept objects.
  template <class T> T* findFirst() const {
    for (Component* c : live_)
      if (c && c->isActiveAndEnabled())
        if (auto* t = dynamic_cast<T*>(c)) return t;
    return nullptr;
  }
  template <class T> std::vector<T*> findAll(bool includeHidden = false) const {
    std::vector<T*> out;
    for (Component* c : live_)
      if (c && (includeHidden || c->isActiveAndEnabled()))
        if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
    return out;
  }

  // --- systems ----------------------------------------------------------------------------

  template <class T, class... Args> T& addSystem(Args&&... args) {
    auto s = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *s;
    systems_.push_back(std::move(s));
    return ref;
  }
  template <class T> T* system() const {
    for (auto& s : systems_)
      if (auto* t = dynamic_cast<T*>(s.get())) return t;
    return nullptr;
  }

  // --- the frame --------------------------------------------------------------------------

  // Runs one frame that lasts `unscaledDelta` seconds of real time.
  void frame(float unscaledDelta);
  // Runs frames of `frameTime` until `seconds` have passed (a manual clock for tests and scripts).
  void runFor(float seconds, float frameTime = 1.0f / 60.0f);
  void runFrames(int count, float frameTime = 1.0f / 60.0f);
  // Runs `fn` at the end of the current frame (step 7); scene loads go through here.
  void afterFrame(std::function<void()> fn);
  // Runs `slice` once a frame in place of the frames that follow, until it returns true: the game
  // stands still meanwhile (no clock, input, steps, hooks, calls, tweens or drawing: a window
  // keeps its last picture). Asked for from an end-of-frame call, the calls after it wait for the
  // hold to end. A load spread over frames so is, to the game, a load at the end of the frame
  // that asked for it. Holds asked for while one runs follow it in turn.
  void hold(std::function<bool()> slice);
  bool holding() const { return !holds_.empty(); }
  // At most this many physics steps run in one frame; a long frame drops the rest.
  int maxStepsPerFrame = 8;
  // Threads the 2D physics world steps on, the stepping thread included (1 = serial), read when
  // physics is installed; 0 takes the process default (see installPhysics).
  int physicsWorkers = 0;

  // --- called by GameObject and Component ---------------------------------------------------

  void bringToLife(GameObject& object);
  void componentAttached(Component& component);
  void activationChanged(Component& component, bool active);

 private:
  void registerTree(GameObject& object, std::vector<Component*>& created);
  void unregisterTree(GameObject& object);
  void unregister(Component& c);
  // The steps of frame(), in order.
  void advanceClock(float unscaledDelta);
  void runPhysicsSteps();
  void runFrameHooks();
  void endFrame();

  void runAfterFrame(std::vector<std::function<void()>> calls);
  void runHold();
  void startPending();
  void flushDestroyed();
  void compactLive();

  Clock clock_;
  Scheduler scheduler_;
  Scheduler realtimeScheduler_;
  SequenceRunner sequences_;
  std::unique_ptr<TweenManager> tweens_;
  std::unique_ptr<Scene> scene_;
  std::vector<std::unique_ptr<GameObject>> kept_;
  std::vector<std::unique_ptr<System>> systems_;

  std::vector<Component*> live_;      // every live component; null where one has left
  std::vector<Component*> toStart_;   // live, not yet started
  std::vector<GameObject*> destroyQueue_;
  std::vector<Component*> destroyComponents_;
  std::vector<std::function<void()>> afterFrame_;
  std::deque<std::function<bool()>> holds_;  // a slice may add one while it runs
  std::vector<std::function<void()>> afterHold_;  // end-of-frame calls that came after a hold began
  double physicsAccumulator_ = 0.0;
  size_t holes_ = 0;
  Engine* previous_ = nullptr;
};

// The running engine's destroy, as game code calls it.
void destroy(GameObject* object);

}  // namespace fp
