/*
 * Sums a rate for each frame, and when the countdown runs out writes the mean to the label and
 * starts a new interval. Without a Text on the object the sums still run and reset.
 */
#include "props/FramesPerSecond.h"

#include <spdlog/fmt/fmt.h>

#include "platform/data/ComponentType.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"
#include "platform/ui/Text.h"

namespace fp {

void FramesPerSecond::describe(ComponentType<FramesPerSecond>& t) {
  t.field("updateInterval", &FramesPerSecond::updateInterval);
}

void FramesPerSecond::onFirstFrame() {
  timeleft = updateInterval;
  _textMesh = gameObject().getComponent<Text>();
}

void FramesPerSecond::onFrame() {
  const float dt = Time::deltaTime();
  // The countdown uses scaled time: at time scale 0.5, an interval of 0.5 lasts one real second.
  timeleft -= dt;
  // A paused frame (time scale 0) has no rate to add.
  if (dt > 0.0f) accum += Time::timeScale() / dt;
  ++frames;
  if (timeleft > 0.0f) return;
  if (_textMesh && frames > 0) _textMesh->text = fmt::format("FPS {:.2f}", accum / static_cast<float>(frames));
  timeleft = updateInterval;
  accum = 0.0f;
  frames = 0;
}

}  // namespace fp
