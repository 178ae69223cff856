#pragma once
// One transfer shared by the main thread's WebRequest and the worker. The worker writes the
// result fields, then sets `finished`; the main thread reads them only after it saw `finished`.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/net/WebRequest.h"

namespace fp::net::detail {

struct Job {
  // Set before the job is queued; read-only afterwards.
  std::string url;
  BodyKind kind = BodyKind::Text;
  Settings settings;

  std::atomic<bool> cancel{false};
  std::atomic<bool> finished{false};

  // Written by the worker before `finished`.
  int status = 0;
  int redirects = 0;
  std::string error;
  bool refused = false;  // the error is the client's own refusal (size, redirects, address, picture)
  std::string body;
  std::vector<std::uint8_t> pixels;  // RGBA, rows from the top
  int width = 0, height = 0;
};

// What every backend does when a transfer has ended: the error (empty = the body arrived) and
// whether it is the client's own refusal, an image body decoded and checked (a picture refused
// is a refusal), the body dropped on failure, then `finished` set.
void completeJob(Job& job, std::string error, bool refused = false);
// The error for a final HTTP status: empty for 2xx.
std::string statusError(int status);
// "the body is over 256 KiB"
std::string overCapError(std::size_t cap);

}  // namespace fp::net::detail
