// libFuzzer target: the replay reader (--replay FILE) on any bytes. What it accepts must be a
// recording a replay can play: frames within --frames' cap, events in order, before the last frame
// and within the pointer's reach. A crash, a hang, a huge allocation or a sanitizer report is a
// defect.

#include "app/Recording.h"
#include "FuzzScratch.h"
#include "platform/log/Log.h"
#include "platform/scene/Camera.h"

#include <spdlog/spdlog.h>
#include <unistd.h>

#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>

namespace {

namespace fs = std::filesystem;
fs::path gFile;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  gFile = fuzz::quietScratch("the replay reader", "recording", ".json");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::writeInput(gFile, data, size);
  std::string error;
  const auto r = fp::app::Recording::load(gFile, error);
  if (!r) return 0;
  // What the replay loop relies on.
  if (r->frameCount() > static_cast<size_t>(INT_MAX) || (r->frameCount() > 0 && r->frameSeconds.empty())) std::abort();
  long long last = 0;
  for (const auto& e : r->events) {
    if (e.frame < last || e.frame >= static_cast<long long>(r->frameCount()) || !fp::Screen::withinPointerReach(e.design))
      std::abort();
    last = e.frame;
  }
  if (r->frameCount() > 0 && !(r->frameLength(r->frameCount() - 1) > 0)) std::abort();
  return 0;
}
