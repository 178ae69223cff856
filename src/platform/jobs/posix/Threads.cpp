#include "platform/jobs/Threads.h"

namespace fp {

bool threadsAvailable() { return true; }

}  // namespace fp
