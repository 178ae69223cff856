#pragma once
// Timed sequences: coroutines owned by a component, resumed by the engine after the frame's
// delayed calls.
//
//   fp::Sequence CheckStars() {
//     co_await fp::seconds(1.5f);
//     for (auto* star : stars) { star->setActive(true); co_await fp::seconds(0.3f); }
//   }
//   ...
//   startSequence(CheckStars());
//
// A sequence stops (its frame is destroyed) when its object is deactivated or destroyed.

#include <concepts>
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace fp {

class Component;

struct SequenceWait {
  enum class Kind { None, Seconds, UnscaledSeconds, NextFrame, Until };
  Kind kind = Kind::None;
  double until = 0.0;
  std::uint64_t afterFrame = 0;
  std::function<bool()> ready;
};

namespace detail {
struct WaitAwaiter;
}

class Sequence {
 public:
  struct promise_type {
    SequenceWait wait;
    Sequence get_return_object() {
      return Sequence(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();

    // Every co_await in a sequence goes through here: our waits pass as they are, and a
    // pending operation (an asynchronous scene load, a download: anything held by shared
    // pointer with `bool isDone() const`) is waited on until it is done.
    detail::WaitAwaiter await_transform(detail::WaitAwaiter wait);
    template <class Op>
      requires requires(const Op& op) { { op.isDone() } -> std::convertible_to<bool>; }
    auto await_transform(const std::shared_ptr<Op>& op);
  };
  using Handle = std::coroutine_handle<promise_type>;

  Sequence() = default;
  explicit Sequence(Handle h) : handle_(h) {}
  Sequence(Sequence&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Sequence& operator=(Sequence&& o) noexcept {
    if (this != &o) {
      reset();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  ~Sequence() { reset(); }

  Handle release() { return std::exchange(handle_, {}); }

 private:
  void reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

namespace detail {
struct WaitAwaiter {
  SequenceWait wait;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle h) { h.promise().wait = std::move(wait); }
  void await_resume() const noexcept {}
};
}  // namespace detail

// Waits `s` seconds of game time (held by a time scale of 0).
detail::WaitAwaiter seconds(float s);
// Waits `s` seconds of real time, whatever the time scale.
detail::WaitAwaiter secondsRealtime(float s);
// Waits until the next frame.
detail::WaitAwaiter nextFrame();
// Waits until `ready()` returns true; checked once a frame.
detail::WaitAwaiter until(std::function<bool()> ready);

detail::WaitAwaiter until(std::function<bool()> ready);

inline detail::WaitAwaiter Sequence::promise_type::await_transform(detail::WaitAwaiter wait) { return wait; }

template <class Op>
  requires requires(const Op& op) { { op.isDone() } -> std::convertible_to<bool>; }
auto Sequence::promise_type::await_transform(const std::shared_ptr<Op>& op) {
  return until([op] { return op->isDone(); });
}

// Runs the sequences of every component.
class SequenceRunner {
 public:
  ~SequenceRunner();
  // Runs `sequence` up to its first wait; keeps it if it has not finished.
  void start(Component* owner, Sequence sequence);
  void stopFor(const Component* owner);
  // Resumes every sequence whose wait is over.
  void run(double now, double unscaledNow, std::uint64_t frame);
  size_t size() const;

 private:
  struct Entry {
    Component* owner;
    Sequence::Handle handle;
    bool running = false;
    bool stopped = false;
  };
  void resume(size_t index);
  std::vector<Entry> entries_;
  double now_ = 0.0, unscaledNow_ = 0.0;
  std::uint64_t frame_ = 0;
  int depth_ = 0;
};

}  // namespace fp
