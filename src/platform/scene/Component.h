#pragma once
// A component is a plain class attached to a scene object; the engine calls its hooks:
//
//   onCreate       the object is created (also when it starts hidden), once
//   onActivate     the object becomes active in the hierarchy while this component is enabled
//   onDeactivate   the reverse; also before destruction of an active object
//   onFirstFrame   once, before the first frame or physics step in which it is active and enabled
//   onFrame        every frame while active and enabled
//   onPhysicsStep  every fixed step while active and enabled (Time::deltaTime() is the fixed step)
//   onContact / onTrigger   a 2D contact begins / a collider enters a trigger area
//   onPress / onDrag / onRelease   the pointer went down on / moves while down on / left its collider
//   onRenderImage  its camera has rendered; read source, write destination
//   onDestroy      the component or its object is destroyed
//
// A component owns its delayed calls (which keep running while the object is hidden, and die with
// the component) and its sequences (which stop when the object is deactivated or destroyed).

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/scene/Handle.h"
#include "platform/scene/Hooks.h"

namespace fp {

class GameObject;
class Transform;
class Engine;
class Sequence;

class Component {
 public:
  Component() = default;
  virtual ~Component();
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const;
  Engine* engine() const;

  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled);
  bool isActiveAndEnabled() const;

  virtual void onCreate() {}
  virtual void onActivate() {}
  virtual void onDeactivate() {}
  virtual void onFirstFrame() {}
  // Components that do not override these are called once, then skipped for good.
  virtual void onFrame() { skipsFrame_ = true; }
  virtual void onPhysicsStep() { skipsPhysicsStep_ = true; }
  virtual void onContact(const Contact&) {}
  virtual void onTrigger(const Contact&) {}
  virtual void onPress(const PointerEvent&) {}
  virtual void onDrag(const PointerEvent&) {}
  virtual void onRelease(const PointerEvent&) {}
  virtual void onRenderImage(RenderTexture& source, RenderTexture& destination);
  // True for a camera-image hook that reads its source only through Graphics::blit: it may then
  // be handed its camera's target as both source and destination, and the camera draws straight
  // into it (no pooled copy of the image).
  virtual bool rendersImageInPlace() const { return false; }
  virtual void onDestroy() {}

  // Runs `fn` once after `delay` seconds of game time, under `name`. Scheduled calls with the
  // same name do not replace each other; each runs.
  void invoke(std::string name, float delay, std::function<void()> fn);
  // Runs `fn` after `delay`, then every `rate` seconds until cancelled.
  void invokeRepeating(std::string name, float delay, float rate, std::function<void()> fn);
  // Runs `fn` once after `delay` seconds of real time, whatever the time scale, under `name`.
  void invokeRealtime(std::string name, float delay, std::function<void()> fn);
  // Cancelling and asking by name cover both kinds of call.
  void cancelInvoke(std::string_view name);
  void cancelInvoke();
  bool isInvoking(std::string_view name) const;

  // Starts a sequence owned by this component: it runs now up to its first wait.
  void startSequence(Sequence sequence);
  void stopSequences();

  const Lifetime& lifetime() const { return lifetime_; }
  bool started() const { return started_; }

 private:
  friend class GameObject;
  friend class Engine;

  GameObject* owner_ = nullptr;
  bool enabled_ = true;
  bool created_ = false;
  bool started_ = false;
  bool destroyed_ = false;
  bool skipsFrame_ = false;
  bool skipsPhysicsStep_ = false;
  size_t liveIndex_ = SIZE_MAX;  // slot in the engine's list of live components
  Lifetime lifetime_ = std::make_shared<const bool>(true);
};

}  // namespace fp
