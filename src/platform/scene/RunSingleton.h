#pragma once
// The objects that live for the whole run (the promotion layer and its services in the first
// scene): the first of a kind keeps its object across scene loads and publishes itself in its
// static field; a later one, which a scene brought again, destroys its own object.

#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"

namespace fp {

// Call from onCreate. False for a later one: its object goes at the end of the frame, and it
// should do nothing more.
template <class T> bool keepFirstForTheRun(T& self, T*& instance) {
  if (instance && instance != &self) {
    fp::destroy(&self.gameObject());
    return false;
  }
  instance = &self;
  self.gameObject().keepAcrossLoads();
  return true;
}

}  // namespace fp
