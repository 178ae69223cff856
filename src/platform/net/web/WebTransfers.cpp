// Transfers on the browser's fetch, in the page's one thread: callbacks come between frames, as
// the main thread's deliveries expect. The browser follows redirects itself (under its own
// same-origin and mixed-content rules, which refuse an https page's plain http); the size caps
// hold on the bytes as they arrive and the total time limit is the request's timeout.
#include <emscripten/fetch.h>

#include <algorithm>
#include <utility>
#include <cstring>
#include <vector>

#include "platform/net/detail/Job.h"
#include "platform/net/detail/Transfers.h"

namespace fp::net::detail {
namespace {

struct Transfer {
  std::shared_ptr<Job> job;
  emscripten_fetch_t* fetch = nullptr;
  size_t cap = 0;
  bool ended = false;  // closing a fetch under way calls its error handler: that call is ignored
};

}  // namespace

struct Transfers::State {
  std::vector<std::unique_ptr<Transfer>> running;

  static Transfer* of(emscripten_fetch_t* f) { return static_cast<Transfer*>(f->userData); }

  void end(Transfer& t, std::string error, bool refused = false) {
    if (t.ended) return;
    t.ended = true;
    if (emscripten_fetch_t* f = std::exchange(t.fetch, nullptr)) emscripten_fetch_close(f);
    completeJob(*t.job, std::move(error), refused);
    std::erase_if(running, [&](const std::unique_ptr<Transfer>& r) { return r.get() == &t; });
  }

  static void onSuccess(emscripten_fetch_t* f) {
    Transfer& t = *of(f);
    if (t.ended) return;
    Job& job = *t.job;
    job.status = f->status;
    if (f->numBytes > t.cap) return get().s_->end(t, overCapError(t.cap), true);
    std::string error = statusError(f->status);
    if (error.empty()) job.body.assign(f->data, static_cast<size_t>(f->numBytes));
    get().s_->end(t, std::move(error));
  }

  static void onError(emscripten_fetch_t* f) {
    Transfer& t = *of(f);
    if (t.ended) return;
    t.job->status = f->status;
    std::string error;
    if (t.job->cancel) error = "cancelled";
    else if (f->readyState == 4 && f->status == 0) error = "no answer (network, CORS or mixed content)";
    else if (f->status != 0) error = statusError(f->status);
    else error = "timed out or failed: " + std::string(f->statusText);
    get().s_->end(t, error.empty() ? "failed" : error);
  }

  static void onProgress(emscripten_fetch_t* f) {
    Transfer& t = *of(f);
    const unsigned long long seen = std::max<unsigned long long>(f->totalBytes, f->dataOffset + f->numBytes);
    if (!t.ended && seen > t.cap) get().s_->end(t, overCapError(t.cap), true);
  }
};

Transfers& Transfers::get() {
  static Transfers t;
  return t;
}

Transfers::Transfers() : s_(std::make_unique<State>()) {}
Transfers::~Transfers() = default;

void Transfers::start(std::shared_ptr<Job> job) {
  auto t = std::make_unique<Transfer>();
  t->job = std::move(job);
  t->cap = t->job->kind == BodyKind::Image ? t->job->settings.maxImageBytes : t->job->settings.maxTextBytes;
  emscripten_fetch_attr_t attr;
  emscripten_fetch_attr_init(&attr);
  std::strcpy(attr.requestMethod, "GET");
  attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
  attr.timeoutMSecs = static_cast<unsigned long>(t->job->settings.totalSeconds * 1000);
  attr.userData = t.get();
  attr.onsuccess = &State::onSuccess;
  attr.onerror = &State::onError;
  attr.onprogress = &State::onProgress;
  Transfer* raw = t.get();
  s_->running.push_back(std::move(t));
  raw->fetch = emscripten_fetch(&attr, raw->job->url.c_str());
  if (!raw->fetch) s_->end(*raw, "cannot start a transfer");
}

void Transfers::wake() {
  std::vector<Transfer*> cancelled;
  for (auto& t : s_->running)
    if (t->job->cancel) cancelled.push_back(t.get());
  for (Transfer* t : cancelled) s_->end(*t, "cancelled");
}

}  // namespace fp::net::detail
