#pragma once
// A list of listeners called in the order they were added: a button's onClick, a slider's
// onValueChanged. Code adds callables; scene files bind operations of components by name
// (see Button.h).

#include <functional>
#include <utility>
#include <vector>

namespace fp {

template <class... Args>
class UiEvent {
 public:
  using Listener = std::function<void(Args...)>;

  // Returns an id for remove().
  int add(Listener fn) {
    listeners_.push_back({++lastId_, std::move(fn)});
    return lastId_;
  }
  void remove(int id) { std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; }); }
  size_t count() const { return listeners_.size(); }

  // Listeners added or removed while the event runs take effect from the next call.
  void invoke(Args... args) const {
    const std::vector<Entry> snapshot = listeners_;
    for (const Entry& e : snapshot)
      if (e.fn) e.fn(args...);
  }

 private:
  struct Entry {
    int id;
    Listener fn;
  };
  std::vector<Entry> listeners_;
  int lastId_ = 0;
};

}  // namespace fp
