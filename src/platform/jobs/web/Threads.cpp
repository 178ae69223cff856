#include "platform/jobs/Threads.h"

namespace fp {

// Built without shared memory: a thread could not start.
bool threadsAvailable() { return false; }

}  // namespace fp
