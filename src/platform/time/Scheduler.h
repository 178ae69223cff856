#pragma once
// Delayed and repeating calls by name, owned by components. Due times are game time, so a time
// scale of 0 holds them. A call scheduled while the scheduler runs waits for its next run even
// with a delay of 0, so a call that schedules itself cannot spin a frame forever.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace fp {

class Component;

class Scheduler {
 public:
  void schedule(Component* owner, std::string name, double due, float repeatEvery,
                std::function<void()> fn);
  void cancel(const Component* owner, std::string_view name);
  void cancelAll(const Component* owner);
  bool pending(const Component* owner, std::string_view name) const;
  // Runs every call due at `now`, earliest first; calls at the same time in the order scheduled.
  void run(double now);
  size_t size() const { return queue_.size(); }
  // Called with each call's name just before it runs (ran = false) and just after (ran = true):
  // the crash drill kills the game at a chosen step this way.
  std::function<void(std::string_view name, bool ran)> observer;

  // Every pending call, earliest first (for digests of the game's state).
  template <class Fn> void forEachPending(Fn&& fn) const {
    for (const auto& [key, e] : queue_) fn(e.owner, std::string_view(e.name), key.due);
  }

 private:
  struct Key {
    double due;
    std::uint64_t seq;
    bool operator<(const Key& o) const { return due != o.due ? due < o.due : seq < o.seq; }
  };
  struct Entry {
    Component* owner;
    std::string name;
    float repeatEvery;  // 0: once
    std::function<void()> fn;
  };
  void erase(std::map<Key, Entry>::iterator it);

  std::map<Key, Entry> queue_;
  // Each owner's calls by sequence number, so cancelling one of many calls stays cheap.
  std::unordered_map<const Component*, std::unordered_map<std::uint64_t, double>> byOwner_;
  std::uint64_t nextSeq_ = 0;
};

}  // namespace fp
