/*
 * Keeps calls in one map ordered by due time and then sequence number, with a second index from
 * owner to its calls. The index stores each call's sequence number and due time, which together
 * rebuild its key in the main map. Both must change together, so every insertion and removal
 * updates the two.
 */
#include "platform/time/Scheduler.h"

#include "platform/time/Time.h"

namespace fp {

void Scheduler::schedule(Component* owner, std::string name, double due, float repeatEvery,
                         std::function<void()> fn) {
  const Key key{due, nextSeq_++};
  queue_.emplace(key, Entry{owner, std::move(name), repeatEvery, std::move(fn)});
  byOwner_[owner].emplace(key.seq, key.due);
}

void Scheduler::erase(std::map<Key, Entry>::iterator it) {
  // The index goes first because it needs the owner and key still stored in the queue entry.
  auto owner = byOwner_.find(it->second.owner);
  if (owner != byOwner_.end()) {
    owner->second.erase(it->first.seq);
    if (owner->second.empty()) byOwner_.erase(owner);
  }
  queue_.erase(it);
}

void Scheduler::cancel(const Component* owner, std::string_view name) {
  auto o = byOwner_.find(owner);
  if (o == byOwner_.end()) return;
  // Keys are copied out because erase changes the owner's map, and removes it altogether with the
  // last call.
  std::vector<Key> keys;
  for (auto& [seq, due] : o->second) keys.push_back({due, seq});
  for (const Key& k : keys) {
    auto it = queue_.find(k);
    if (it != queue_.end() && it->second.name == name) erase(it);
  }
}

void Scheduler::cancelAll(const Component* owner) {
  auto o = byOwner_.find(owner);
  if (o == byOwner_.end()) return;
  for (auto& [seq, due] : o->second) queue_.erase(Key{due, seq});
  byOwner_.erase(o);
}

bool Scheduler::pending(const Component* owner, std::string_view name) const {
  auto o = byOwner_.find(owner);
  if (o == byOwner_.end()) return false;
  for (auto& [seq, due] : o->second) {
    auto it = queue_.find(Key{due, seq});
    if (it != queue_.end() && it->second.name == name) return true;
  }
  return false;
}

void Scheduler::run(double now) {
  // Calls numbered from here on wait for the next run. If nextSeq_ is 7 at the start, only calls 0
  // to 6 can run, so a repeating call runs at most once.
  const std::uint64_t limit = nextSeq_;
  auto it = queue_.begin();
  while (it != queue_.end() && it->first.due <= now + kTimeEpsilon) {
    if (it->first.seq >= limit) {
      ++it;
      continue;
    }
    // Taken out before erasing, so the function stays alive even if it cancels its own name. A
    // repeat counts from the old due time, not from now: due at 1.0 every 0.5 and run at 1.2, it
    // is next due at 1.5.
    Entry entry = std::move(it->second);
    const double due = it->first.due;
    erase(it);
    // A repeating call is rescheduled before it runs, so cancelling from inside stops it.
    if (entry.repeatEvery > 0.0f)
      schedule(entry.owner, entry.name, due + entry.repeatEvery, entry.repeatEvery, entry.fn);
    if (observer) observer(entry.name, false);
    entry.fn();
    if (observer) observer(entry.name, true);
    // The call may have scheduled or cancelled anything: start again from the earliest.
    it = queue_.begin();
  }
}

}  // namespace fp
