/*
 * Runs a game scene: it brings objects to life, drives them frame by frame and takes them down.
 * Live components are listed in live_, which the step and frame loops walk, and wait in toStart_
 * until their first-frame hook has run. Removal has two stages: destroy queues, and the flush at
 * the end of the frame unregisters, detaches and frees. Calls given to afterFrame, scene loads
 * among them, run after that flush, and a hold puts off those still waiting while it takes the
 * place of whole frames.
 */
#include "platform/scene/Engine.h"

#include <algorithm>
#include <cassert>
#include <iterator>
#include <utility>

#include "platform/log/Log.h"
#include "platform/tween/TweenManager.h"

namespace fp {
namespace {
Engine* gCurrent = nullptr;
}

// Engines nest: previous_ remembers the one that was current, and the destructor puts it back.
Engine::Engine() : tweens_(std::make_unique<TweenManager>()), scene_(std::make_unique<Scene>()) {
  scene_->engine_ = this;
  previous_ = gCurrent;
  gCurrent = this;
}

Engine::~Engine() {
  // Tear down while the engine is still current, so onDestroy hooks can reach it.
  Engine* outer = gCurrent;
  gCurrent = this;
  // The swap empties the member before the old closures are destroyed.
  std::vector<std::function<void()>>().swap(afterFrame_);
  holds_.clear();
  afterHold_.clear();
  for (auto& r : scene_->roots_) unregisterTree(*r);
  for (auto& k : kept_) unregisterTree(*k);
  scene_.reset();
  kept_.clear();
  // Systems go last, because unregisterTree above still reports each component to them.
  systems_.clear();
  gCurrent = outer == this ? previous_ : outer;
}

Engine* Engine::current() { return gCurrent; }

// --- life of objects and components -----------------------------------------------------------

void Engine::registerTree(GameObject& object, std::vector<Component*>& created) {
  object.engine_ = this;
  // Parents are handled before their children, so the parent's flag is already up to date here.
  object.activeInHierarchy_ =
      object.activeSelf_ && (object.parent_ ? object.parent_->activeInHierarchy_ : true);
  for (auto& c : object.components_) {
    // SIZE_MAX means not live; a component that is already registered is not listed twice.
    if (c->liveIndex_ != SIZE_MAX) continue;
    c->liveIndex_ = live_.size();
    live_.push_back(c.get());
    toStart_.push_back(c.get());
    created.push_back(c.get());
  }
  for (auto& ch : object.children_) {
    ch->scene_ = object.scene_;
    registerTree(*ch, created);
  }
}

void Engine::bringToLife(GameObject& object) {
  std::vector<Component*> created;
  registerTree(object, created);
  // Every object of the tree exists before any of them hears about it.
  for (Component* c : created) {
    for (auto& s : systems_) s->componentAdded(*c);
  }
  for (Component* c : created) {
    c->created_ = true;
    c->onCreate();
  }
  // Checked again here, since an onCreate above may have hidden, disabled or destroyed a
  // component.
  for (Component* c : created)
    if (!c->destroyed_ && c->isActiveAndEnabled()) c->onActivate();
}

void Engine::componentAttached(Component& c) {
  c.liveIndex_ = live_.size();
  live_.push_back(&c);
  toStart_.push_back(&c);
  for (auto& s : systems_) s->componentAdded(c);
  c.created_ = true;
  c.onCreate();
  if (c.isActiveAndEnabled()) c.onActivate();
}

// Ignored before onCreate and after destruction. Hiding stops the component's sequences even when
// it is disabled, which is why that line comes before the enabled_ test.
void Engine::activationChanged(Component& c, bool active) {
  if (!c.created_ || c.destroyed_) return;
  if (!active) sequences_.stopFor(&c);
  if (!c.enabled_) return;
  if (active)
    c.onActivate();
  else
    c.onDeactivate();
}

void Engine::unregister(Component& c) {
  if (c.liveIndex_ != SIZE_MAX && c.liveIndex_ < live_.size() && live_[c.liveIndex_] == &c) {
    // The slot is nulled, not erased, so a loop walking live_ by index and the liveIndex_ of other
    // components stay right until compactLive.
    live_[c.liveIndex_] = nullptr;
    ++holes_;
  }
  c.liveIndex_ = SIZE_MAX;
  scheduler_.cancelAll(&c);
  realtimeScheduler_.cancelAll(&c);
  sequences_.stopFor(&c);
  for (auto& s : systems_) s->componentRemoved(c);
}

// Leaves the memory alone: the caller still owns the tree and frees it afterwards.
void Engine::unregisterTree(GameObject& object) {
  // Deactivation first (as the object disappears), then destruction, children before parents'
  // registrations are dropped so no hook sees a half-gone parent.
  if (object.activeInHierarchy_) {
    object.activeSelf_ = false;
    object.refreshActive(false);
  }
  for (auto& c : object.components_) {
    if (!c->destroyed_) {
      c->destroyed_ = true;
      if (c->created_) c->onDestroy();
    }
  }
  for (auto& ch : object.children_) unregisterTree(*ch);
  for (auto& c : object.components_) unregister(*c);
  tweens_->objectGone(&object);
  object.destroyed_ = true;
  object.engine_ = nullptr;
}

// Closes the gaps in live_ and renumbers: A, null, C becomes A, C, and the liveIndex_ of C goes
// from 2 to 1.
void Engine::compactLive() {
  if (holes_ > 0) {
    std::vector<Component*> packed;
    packed.reserve(live_.size() - holes_);
    for (Component* c : live_) {
      if (!c) continue;
      c->liveIndex_ = packed.size();
      packed.push_back(c);
    }
    live_.swap(packed);
    holes_ = 0;
  }
  // Rebuilt from live_ without reading the old entries, as some may point to components already
  // freed.
  toStart_.clear();
  for (Component* c : live_)
    if (!c->started_) toStart_.push_back(c);
}

void Engine::installScene(std::unique_ptr<Scene> scene) {
  assert(scene);
  for (auto& r : scene_->roots_) unregisterTree(*r);
  // scene_ is null from here until the new scene is moved in, so nothing in between may call
  // scene().
  scene_.reset();
  compactLive();
  tweens_->prune();
  scene_ = std::move(scene);
  scene_->engine_ = this;
  std::vector<Component*> created;
  for (auto& r : scene_->roots_) {
    // Set before registerTree, which copies the scene pointer from each object down to its
    // children.
    r->scene_ = scene_.get();
    registerTree(*r, created);
  }
  for (Component* c : created)
    for (auto& s : systems_) s->componentAdded(*c);
  for (Component* c : created) {
    c->created_ = true;
    c->onCreate();
  }
  for (Component* c : created)
    if (!c->destroyed_ && c->isActiveAndEnabled()) c->onActivate();
  // Objects marked to be kept before they were live move to the kept set now.
  std::vector<GameObject*> toKeep;
  // Gathered first, because keep takes objects out of the roots_ being walked.
  for (auto& r : scene_->roots_)
    if (r->kept_) toKeep.push_back(r.get());
  for (GameObject* o : toKeep) keep(*o);
  for (auto& s : systems_) s->sceneInstalled(*scene_);
}

GameObject& Engine::createObject(std::string name, GameObject* parent) {
  if (parent) return parent->createChild(std::move(name));
  return scene_->createRoot(std::move(name));
}

void Engine::destroy(GameObject& object) {
  if (object.destroyed_) return;
  destroyQueue_.push_back(&object);
  object.destroyed_ = true;  // finds skip it from now on; it leaves at the end of the frame
}

void Engine::destroy(Component& component) {
  if (component.destroyed_) return;
  // destroyed_ stays false until the flush, so a second call in the same frame queues the
  // component again; flushDestroyed removes the duplicates.
  destroyComponents_.push_back(&component);
}

void Engine::keep(GameObject& object) {
  object.kept_ = true;
  if (!object.scene_ && !object.parent_) return;  // already among the kept objects
  if (object.parent_) object.setParent(nullptr, true);
  if (!object.scene_) return;
  std::unique_ptr<GameObject> self = object.scene_->takeRoot(&object);
  if (!self) return;
  // The null scene, together with no parent, is how the early return above recognises a kept
  // object.
  self->setEngineRecursive(this, nullptr);
  kept_.push_back(std::move(self));
}

std::vector<GameObject*> Engine::roots() const {
  std::vector<GameObject*> out;
  for (auto& r : scene_->roots_)
    if (!r->destroyed_) out.push_back(r.get());
  for (auto& k : kept_)
    if (!k->destroyed_) out.push_back(k.get());
  return out;
}

GameObject* Engine::find(std::string_view path, bool includeHidden) const {
  if (GameObject* o = scene_->find(path, includeHidden)) return o;
  // For "Canvas/Menu/Play" slash is 6: "Canvas" is matched against the kept object and "Menu/Play"
  // is looked up below it. Without a slash the whole path is the name.
  const size_t slash = path.find('/');
  for (auto& k : kept_) {
    if (k->name() != path.substr(0, slash) || k->destroyed_) continue;
    GameObject* found = slash == std::string_view::npos ? k.get() : k->find(path.substr(slash + 1));
    if (found && (includeHidden || found->activeInHierarchy())) return found;
  }
  return nullptr;
}

void destroy(GameObject* object) {
  if (object && Engine::current()) Engine::current()->destroy(*object);
}

// --- the frame ---------------------------------------------------------------------------------

void Engine::startPending() {
  // The index and the fresh size() let onFirstFrame add components: they join the end of toStart_
  // and are reached in this same pass. Inactive ones stay listed for a later call.
  for (size_t i = 0; i < toStart_.size(); ++i) {
    Component* c = toStart_[i];
    if (c->started_ || !c->isActiveAndEnabled()) continue;
    c->started_ = true;
    c->onFirstFrame();
  }
  std::erase_if(toStart_, [](Component* c) { return c->started_; });
}

void Engine::flushDestroyed() {
  // Components first: their objects stay.
  std::vector<Component*> comps;
  comps.swap(destroyComponents_);
  std::sort(comps.begin(), comps.end());
  comps.erase(std::unique(comps.begin(), comps.end()), comps.end());
  for (Component* c : comps) {
    GameObject* owner = c->owner_;
    if (!owner || owner->destroyed_) continue;  // goes with its object below
    if (c->created_ && c->isActiveAndEnabled()) c->onDeactivate();
    c->destroyed_ = true;
    if (c->created_) c->onDestroy();
    // Must come before the erase, which frees the component.
    unregister(*c);
    std::erase_if(owner->components_, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
  }
  std::vector<GameObject*> queue;
  // Taken only after the component hooks have run, so an object they destroy still goes in this
  // flush.
  queue.swap(destroyQueue_);
  // A queued object may sit below another queued one; keep only the topmost of each chain.
  std::vector<std::unique_ptr<GameObject>> doomed;
  for (GameObject* o : queue) {
    bool underQueued = false;
    // With Panel and its child Star both queued, Star is skipped here and goes with Panel's tree.
    for (GameObject* p = o->parent_; p; p = p->parent_)
      if (std::find(queue.begin(), queue.end(), p) != queue.end()) underQueued = true;
    if (underQueued) continue;
    unregisterTree(*o);
    std::unique_ptr<GameObject> self = o->detach();
    // When detach gives nothing back, the owner is looked for among the kept objects.
    if (!self) {
      for (auto it = kept_.begin(); it != kept_.end(); ++it)
        if (it->get() == o) {
          self = std::move(*it);
          kept_.erase(it);
          break;
        }
    }
    // Held until the loop ends, because the parent chain of a later queued object may run through
    // this one.
    doomed.push_back(std::move(self));
  }
  if (!comps.empty() || !doomed.empty()) compactLive();
  doomed.clear();
}

void Engine::afterFrame(std::function<void()> fn) { afterFrame_.push_back(std::move(fn)); }

void Engine::hold(std::function<bool()> slice) { holds_.push_back(std::move(slice)); }

// Needs a hold in the list. A slice that returns false is called again next frame. holds_ is a
// deque, so adding to its end leaves the running slice in place.
void Engine::runHold() {
  // A slice may ask for a further hold: it joins the end of the list.
  if (!holds_.front()()) return;
  holds_.pop_front();
  if (!holds_.empty()) return;
  // The end-of-frame calls that waited run now, as they would have after a load done at once.
  runAfterFrame(std::exchange(afterHold_, {}));
}

// If A of the calls A, B, C begins a hold, B and C go to the front of afterHold_ in their order
// and run once no hold is left.
void Engine::runAfterFrame(std::vector<std::function<void()>> calls) {
  for (size_t i = 0; i < calls.size(); ++i) {
    calls[i]();
    if (!holds_.empty()) {
      afterHold_.insert(afterHold_.begin(), std::make_move_iterator(calls.begin() + static_cast<std::ptrdiff_t>(i) + 1),
                        std::make_move_iterator(calls.end()));
      return;
    }
  }
}

void Engine::frame(float unscaledDelta) {
  // The delta is dropped, so the clock does not jump when the hold ends. Calls a slice gives to
  // afterFrame wait for the end of the next full frame.
  if (!holds_.empty()) {
    runHold();
    return;
  }
  advanceClock(unscaledDelta);
  startPending();
  for (auto& s : systems_) s->input();                // 1. input events of the frame
  runPhysicsSteps();                                  // 2. fixed steps: components, then the worlds
  runFrameHooks();                                    // 3. every-frame hooks
  scheduler_.run(clock_.time);                        // 4. delayed calls, then sequences, due
  realtimeScheduler_.run(clock_.unscaledTime);
  sequences_.run(clock_.time, clock_.unscaledTime, clock_.frameCount);
  tweens_->advance(clock_.deltaTime, clock_.unscaledDeltaTime);  // 5. tweens
  for (auto& s : systems_) s->render();               // 6. render
  endFrame();                                         // 7. destroys, then scene loads
}

// With a timeScale of 0, time stands still while unscaledTime and frameCount go on.
void Engine::advanceClock(float unscaledDelta) {
  clock_.unscaledDeltaTime = unscaledDelta;
  clock_.deltaTime = unscaledDelta * clock_.timeScale;
  clock_.unscaledTime += unscaledDelta;
  clock_.time += clock_.deltaTime;
  ++clock_.frameCount;
}

void Engine::runPhysicsSteps() {
  physicsAccumulator_ += clock_.deltaTime;
  int steps = 0;
  // With a fixedDeltaTime of 0.02, a frame of 0.05 runs two steps and carries 0.01 over. The
  // epsilon lets a step run when rounding leaves the sum just short.
  while (physicsAccumulator_ + kTimeEpsilon >= clock_.fixedDeltaTime) {
    physicsAccumulator_ -= clock_.fixedDeltaTime;
    // Going on instead of breaking out drains the accumulator, so the next frame does not inherit
    // the backlog.
    if (++steps > maxStepsPerFrame) continue;  // a long frame drops the steps it cannot afford
    clock_.inFixedStep = true;
    clock_.fixedTime += clock_.fixedDeltaTime;
    startPending();
    // Components added during the walk wait for the next step.
    const size_t n = live_.size();
    // live_ may grow during the walk but must not shrink below n, so a hook has to load scenes
    // through afterFrame and not call installScene itself.
    for (size_t i = 0; i < n; ++i) {
      Component* c = live_[i];
      if (c && c->started_ && !c->skipsPhysicsStep_ && c->isActiveAndEnabled()) c->onPhysicsStep();
    }
    for (auto& s : systems_) s->physicsStep(clock_.fixedDeltaTime);
    clock_.inFixedStep = false;
  }
}

void Engine::runFrameHooks() {
  // First-frame hooks of components that became active during the steps come first.
  startPending();
  const size_t n = live_.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = live_[i];
    if (c && c->started_ && !c->skipsFrame_ && c->isActiveAndEnabled()) c->onFrame();
  }
}

void Engine::endFrame() {
  // Has to precede the calls below: a scene load frees objects that destroyQueue_ may still point
  // to.
  flushDestroyed();
  std::vector<std::function<void()>> pending;
  // A call that asks for another afterFrame adds to the emptied list, which runs at the end of the
  // next full frame.
  pending.swap(afterFrame_);
  runAfterFrame(std::move(pending));
}

void Engine::runFor(float seconds, float frameTime) {
  // Rounds to the nearest whole frame: 0.1 seconds at 0.03 gives 3.83 after adding the half, so 3
  // frames. frameTime must not be zero.
  const int frames = static_cast<int>(seconds / frameTime + 0.5f);
  runFrames(frames, frameTime);
}

void Engine::runFrames(int count, float frameTime) {
  for (int i = 0; i < count; ++i) frame(frameTime);
}

}  // namespace fp
