#pragma once
// A weak reference to a scene object or component: it reads as empty once its target is
// destroyed (a scene load, Destroy). Use it for references that may outlive their target,
// such as a kept object pointing into the current scene.

#include <memory>

namespace fp {

// Every object and component owns one Lifetime; handles watch it.
using Lifetime = std::shared_ptr<const bool>;
using LifetimeWatch = std::weak_ptr<const bool>;

template <class T>
class Handle {
 public:
  Handle() = default;
  Handle(std::nullptr_t) {}
  template <class U>
  Handle(U* target) : ptr_(target), watch_(target ? target->lifetime() : Lifetime{}) {}

  T* get() const { return watch_.expired() ? nullptr : ptr_; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Handle& o) const { return get() == o.get(); }

 private:
  T* ptr_ = nullptr;
  LifetimeWatch watch_;
};

}  // namespace fp
