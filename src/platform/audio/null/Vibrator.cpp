#include "platform/audio/Haptics.h"

namespace fp::detail {

// A desktop has no motor to move.
void vibrate(HapticPulse) {}

}  // namespace fp::detail
