#pragma once
// Whether this target can start threads: the desktop can; the web build runs on the page's one
// thread, where worker pools shrink to the calling thread and background work runs in place.

namespace fp {

bool threadsAvailable();

}  // namespace fp
