#pragma once
// The machine's pending events, taken once a frame by the main loop before the engine's frame:
// pointer and back-key events go to Input's queue; what concerns the app comes back.

namespace fp {

struct PumpedEvents {
  bool quit = false;           // the window was closed; events after it are left
  bool fullScreenKey = false;  // F11 went down
};

struct EventPump {
  // `forwardInput` false drops pointer and back-key events (a replay plays its own inputs only).
  static PumpedEvents pump(bool forwardInput = true);
};

}  // namespace fp
