/*
 * Holds the steps shared by the transfer backends: turning an ended transfer into a finished job,
 * and wording status and size errors.
 */
#include "platform/net/detail/Job.h"

#include <spdlog/fmt/fmt.h>

#include "platform/net/detail/ImageDecode.h"

namespace fp::net::detail {

void completeJob(Job& job, std::string error, bool refused) {
  job.error = std::move(error);
  job.refused = refused;
  if (job.error.empty() && job.kind == BodyKind::Image) {
    DecodedImage img = decodeImage(job.body, job.settings.maxImageSide);
    job.error = std::move(img.error);
    // Any decoding error counts as a refusal, whatever the caller passed.
    job.refused = !job.error.empty();
    job.pixels = std::move(img.rgba);
    job.width = img.width;
    job.height = img.height;
    job.body.clear();
  }
  if (!job.error.empty()) job.body.clear();
  // Stored last: a reader that sees true through an acquire load also sees the fields written
  // above.
  job.finished.store(true, std::memory_order_release);
}

std::string statusError(int status) {
  if (status >= 400) return fmt::format("HTTP {}", status);
  if (status < 200 || status >= 300) return fmt::format("unexpected HTTP status {}", status);
  return {};
}

std::string overCapError(std::size_t cap) {
  // 4194304 gives "4 MiB", 262144 gives "256 KiB".
  const std::string size = cap % (1024 * 1024) == 0 ? fmt::format("{} MiB", cap / (1024 * 1024))
                                                    : fmt::format("{} KiB", cap / 1024);
  return "the body is over " + size;
}

}  // namespace fp::net::detail
