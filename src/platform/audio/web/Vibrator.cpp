#include <emscripten/emscripten.h>

#include "platform/audio/Haptics.h"

namespace fp::detail {
namespace {

// The vibration API where the browser has it (phones' browsers mostly); a page that has not
// been touched yet may not vibrate, which the browser ignores quietly.
EM_JS(void, fp_vibrate, (int first, int pause, int second), {
  if (typeof navigator === 'undefined' || !navigator.vibrate) return;
  try { navigator.vibrate(second > 0 ? [first, pause, second] : first); } catch (e) {}
});

}  // namespace

void vibrate(HapticPulse pulse) {
  switch (pulse) {
    case HapticPulse::Light: return fp_vibrate(12, 0, 0);
    case HapticPulse::Success: return fp_vibrate(30, 60, 30);
    case HapticPulse::Failure: return fp_vibrate(80, 0, 0);
  }
}

}  // namespace fp::detail
