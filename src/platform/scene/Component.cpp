/*
 * Gives components their link to the running engine: enabling and disabling fire the activation
 * hooks, and delayed calls and sequences are passed to the engine's schedulers with this component
 * as their owner key. The engine is reached through the owning object, so without one, requests to
 * start something are logged and dropped, while cancelling does nothing.
 */
#include "platform/scene/Component.h"

#include "platform/log/Log.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"

namespace fp {

Component::~Component() = default;

Transform& Component::transform() const { return owner_->transform(); }
Engine* Component::engine() const { return owner_ ? owner_->engine() : nullptr; }

void Component::setEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  Engine* e = engine();
  // The flag is already stored here, so a change made while the object is inactive is kept and
  // only the hook is left out.
  if (!e || !created_ || destroyed_ || !owner_->activeInHierarchy()) return;
  if (enabled)
    onActivate();
  else
    onDeactivate();
}

bool Component::isActiveAndEnabled() const {
  return enabled_ && !destroyed_ && owner_ && owner_->engine() && !owner_->destroyed() &&
         owner_->activeInHierarchy();
}

void Component::onRenderImage(RenderTexture&, RenderTexture&) {}

void Component::invoke(std::string name, float delay, std::function<void()> fn) {
  Engine* e = engine();
  if (!e) {
    log::warn("invoke '{}' on a component that is not in a running scene", name);
    return;
  }
  // The due time is absolute: at clock time 12 with a delay of 0.5, the call is due at 12.5. The
  // zero after it is the repeat interval, meaning no repeat.
  e->scheduler().schedule(this, std::move(name), e->clock().time + delay, 0.0f, std::move(fn));
}

void Component::invokeRepeating(std::string name, float delay, float rate, std::function<void()> fn) {
  Engine* e = engine();
  if (!e) {
    log::warn("invokeRepeating '{}' on a component that is not in a running scene", name);
    return;
  }
  if (rate <= 0.0f) {
    log::warn("invokeRepeating '{}': the rate must be above 0 (got {}); runs once", name, rate);
    // Zero is the interval invoke passes, so the call runs once.
    rate = 0.0f;
  }
  e->scheduler().schedule(this, std::move(name), e->clock().time + delay, rate, std::move(fn));
}

void Component::invokeRealtime(std::string name, float delay, std::function<void()> fn) {
  Engine* e = engine();
  if (!e) {
    log::warn("invokeRealtime '{}' on a component that is not in a running scene", name);
    return;
  }
  // The due time comes from the unscaled clock and must go to the realtime scheduler; the two
  // schedulers count on different clocks.
  e->realtimeScheduler().schedule(this, std::move(name), e->clock().unscaledTime + delay, 0.0f, std::move(fn));
}

void Component::cancelInvoke(std::string_view name) {
  if (Engine* e = engine()) {
    e->scheduler().cancel(this, name);
    e->realtimeScheduler().cancel(this, name);
  }
}

void Component::cancelInvoke() {
  if (Engine* e = engine()) {
    e->scheduler().cancelAll(this);
    e->realtimeScheduler().cancelAll(this);
  }
}

bool Component::isInvoking(std::string_view name) const {
  Engine* e = engine();
  return e && (e->scheduler().pending(this, name) || e->realtimeScheduler().pending(this, name));
}

void Component::startSequence(Sequence sequence) {
  Engine* e = engine();
  // With no owner, engine() gives null and the test stops before owner_ is read; the warning below
  // checks owner_ for the same reason.
  if (!e || !owner_->activeInHierarchy()) {
    log::warn("a sequence cannot start on '{}': the object is not active", owner_ ? owner_->name() : "?");
    return;
  }
  e->sequences().start(this, std::move(sequence));
}

void Component::stopSequences() {
  if (Engine* e = engine()) e->sequences().stopFor(this);
}

}  // namespace fp
