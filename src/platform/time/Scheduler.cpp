#include "platform/time/Scheduler.h"

#include "platform/time/Time.h"

namespace fp {

void Scheduler::schedule(Component* owner, std::string name, double due, float repeatEvery,
                         std::function<void()> fn) {
  const Key key{due, nextSeq_++};
  queue_.emplace(key, Entry{owner, std::move(name), repeatEvery, std::move(fn)});
  byOwner_.emplace(owner, key);
}

void Scheduler::erase(std::map<Key, Entry>::iterator it) {
  auto [b, e] = byOwner_.equal_range(it->second.owner);
  for (auto o = b; o != e; ++o) {
    if (o->second.seq == it->first.seq) {
      byOwner_.erase(o);
      break;
    }
  }
  queue_.erase(it);
}

void Scheduler::cancel(const Component* owner, std::string_view name) {
  std::vector<Key> keys;
  auto [b, e] = byOwner_.equal_range(owner);
  for (auto o = b; o != e; ++o) keys.push_back(o->second);
  for (const Key& k : keys) {
    auto it = queue_.find(k);
    if (it != queue_.end() && it->second.name == name) erase(it);
  }
}

void Scheduler::cancelAll(const Component* owner) {
  auto [b, e] = byOwner_.equal_range(owner);
  for (auto o = b; o != e; ++o) queue_.erase(o->second);
  byOwner_.erase(owner);
}

bool Scheduler::pending(const Component* owner, std::string_view name) const {
  auto [b, e] = byOwner_.equal_range(owner);
  for (auto o = b; o != e; ++o) {
    auto it = queue_.find(o->second);
    if (it != queue_.end() && it->second.name == name) return true;
  }
  return false;
}

void Scheduler::run(double now) {
  const std::uint64_t limit = nextSeq_;
  auto it = queue_.begin();
  while (it != queue_.end() && it->first.due <= now + kTimeEpsilon) {
    if (it->first.seq >= limit) {
      ++it;
      continue;
    }
    Entry entry = std::move(it->second);
    const double due = it->first.due;
    erase(it);
    // A repeating call is rescheduled before it runs, so cancelling from inside stops it.
    if (entry.repeatEvery > 0.0f)
      schedule(entry.owner, entry.name, due + entry.repeatEvery, entry.repeatEvery, entry.fn);
    entry.fn();
    // The call may have scheduled or cancelled anything: start again from the earliest.
    it = queue_.begin();
  }
}

}  // namespace fp
