/*
 * Drives coroutines through the waits they leave in their promise. The free functions build a wait
 * from the current engine's clock, co_await stores it, and the runner tests it on each run and
 * resumes the coroutine when it is over. Once started, a coroutine frame belongs to its entry in
 * the runner, which destroys it on finishing, on stopping or with the runner itself.
 */
#include "platform/time/Sequence.h"

#include <algorithm>
#include <exception>

#include "platform/log/Log.h"
#include "platform/scene/Engine.h"

namespace fp {

void Sequence::promise_type::unhandled_exception() {
  try {
    // Rethrowing is how the exception's type is recovered. Once this returns, the coroutine goes
    // to its final suspend, so resume() finds it done and frees it as if it had ended normally.
    throw;
  } catch (const std::exception& e) {
    log::error("a sequence stopped on an exception: {}", e.what());
  } catch (...) {
    log::error("a sequence stopped on an unknown exception");
  }
}

detail::WaitAwaiter seconds(float s) {
  SequenceWait w;
  w.kind = SequenceWait::Kind::Seconds;
  // The end is fixed as an absolute time: at time 2.0, a wait of 1.5 ends at 3.5.
  w.until = Engine::current()->clock().time + s;
  return {std::move(w)};
}

detail::WaitAwaiter secondsRealtime(float s) {
  SequenceWait w;
  w.kind = SequenceWait::Kind::UnscaledSeconds;
  w.until = Engine::current()->clock().unscaledTime + s;
  return {std::move(w)};
}

detail::WaitAwaiter nextFrame() {
  SequenceWait w;
  w.kind = SequenceWait::Kind::NextFrame;
  w.afterFrame = Engine::current()->clock().frameCount;
  return {std::move(w)};
}

detail::WaitAwaiter until(std::function<bool()> ready) {
  SequenceWait w;
  w.kind = SequenceWait::Kind::Until;
  w.ready = std::move(ready);
  return {std::move(w)};
}

SequenceRunner::~SequenceRunner() {
  for (auto& e : entries_)
    if (e.handle) e.handle.destroy();
}

size_t SequenceRunner::size() const {
  return static_cast<size_t>(std::count_if(entries_.begin(), entries_.end(),
                                           [](const Entry& e) { return e.handle && !e.stopped; }));
}

void SequenceRunner::start(Component* owner, Sequence sequence) {
  // Ownership leaves the Sequence here; otherwise its destructor would destroy a frame the entry
  // still points to.
  Sequence::Handle h = sequence.release();
  if (!h) return;
  entries_.push_back({owner, h});
  resume(entries_.size() - 1);
}

void SequenceRunner::resume(size_t index) {
  Sequence::Handle h = entries_[index].handle;
  entries_[index].running = true;
  // Resumes can nest, since a sequence may start another. The depth tells run() whether an outer
  // resume still relies on its index.
  ++depth_;
  h.resume();
  --depth_;
  // `entries_` may have grown during the resume; index stays valid.
  Entry& e = entries_[index];
  e.running = false;
  // A finished coroutine stays suspended at its end and does not free itself, so both cases need
  // the destroy.
  if (h.done() || e.stopped) {
    h.destroy();
    e.handle = {};
    e.stopped = true;
  }
}

// Entries are emptied but not removed, so this may be called from inside a sequence without
// shifting the indexes in use. The next run() outside a resume drops them.
void SequenceRunner::stopFor(const Component* owner) {
  for (auto& e : entries_) {
    if (e.owner != owner || !e.handle || e.stopped) continue;
    e.stopped = true;
    // A sequence that stops its own object is destroyed once it has suspended.
    if (!e.running) {
      e.handle.destroy();
      e.handle = {};
    }
  }
}

void SequenceRunner::run(double now, double unscaledNow, std::uint64_t frame) {
  now_ = now;
  unscaledNow_ = unscaledNow;
  frame_ = frame;
  const size_t count = entries_.size();  // sequences started now wait for the next run
  for (size_t i = 0; i < count; ++i) {
    Entry& e = entries_[i];
    if (!e.handle || e.stopped || e.running) continue;
    const SequenceWait& w = e.handle.promise().wait;
    bool ready = false;
    switch (w.kind) {
      case SequenceWait::Kind::None: ready = true; break;
      case SequenceWait::Kind::Seconds: ready = now >= w.until - kTimeEpsilon; break;
      case SequenceWait::Kind::UnscaledSeconds: ready = unscaledNow >= w.until - kTimeEpsilon; break;
      case SequenceWait::Kind::NextFrame: ready = frame > w.afterFrame; break;
      // A wait without a function counts as over.
      case SequenceWait::Kind::Until: ready = !w.ready || w.ready(); break;
    }
    if (ready) resume(i);
  }
  // Removing entries shifts the ones behind them, so it waits until no resume is in progress.
  if (depth_ == 0)
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(),
                                  [](const Entry& e) { return !e.handle; }),
                   entries_.end());
}

}  // namespace fp
