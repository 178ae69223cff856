/*
 * Gives game code access to the current engine's clock, looked up on use, so no time is stored
 * here. An engine must be current before a call.
 */
#include "platform/time/Time.h"

#include <cassert>

#include "platform/scene/Engine.h"

namespace fp {
namespace {

Clock& clock() {
  Engine* e = Engine::current();
  assert(e && "Time needs a running engine");
  return e->clock();
}

}  // namespace

// A float loses fine steps as time grows: past 16384 seconds its values lie about 0.002 apart.
float Time::time() { return static_cast<float>(clock().time); }
double Time::timeAsDouble() { return clock().time; }
float Time::unscaledTime() { return static_cast<float>(clock().unscaledTime); }
float Time::deltaTime() {
  const Clock& c = clock();
  return c.inFixedStep ? c.fixedDeltaTime : c.deltaTime;
}
float Time::unscaledDeltaTime() { return clock().unscaledDeltaTime; }
float Time::fixedDeltaTime() { return clock().fixedDeltaTime; }
void Time::setFixedDeltaTime(float seconds) {
  // Zero, negative and NaN steps are ignored and the old step stays.
  if (seconds > 0.0f) clock().fixedDeltaTime = seconds;
}
float Time::timeScale() { return clock().timeScale; }
void Time::setTimeScale(float scale) { clock().timeScale = scale < 0.0f ? 0.0f : scale; }
std::uint64_t Time::frameCount() { return clock().frameCount; }

}  // namespace fp
