/*
 * Starts web GETs and brings their results back to the main thread. get() checks the address and
 * shares a Job between the request and the transfer backend; deliverFinished(), run from the
 * engine system's input step, moves the results of finished jobs into their requests. Results
 * reach a request only through complete() or cancelAll(), so its accessors need no lock.
 */
#include "platform/net/WebRequest.h"

#include <algorithm>
#include <mutex>
#include <vector>

#include "platform/log/Log.h"
#include "platform/net/Address.h"
#include "platform/net/Reachability.h"
#include "platform/net/detail/Job.h"
#include "platform/net/detail/Transfers.h"
#include "platform/scene/Engine.h"
#include "platform/render/Texture.h"

namespace fp::net {
namespace {

std::mutex g_settingsMutex;
Settings g_settings;

// Requests not yet delivered, main thread only. Weak: a request nobody waits for any more is
// cancelled instead of kept.
std::vector<std::weak_ptr<WebRequest>>& pendingList() {
  static std::vector<std::weak_ptr<WebRequest>> list;
  return list;
}

// Delivers completions in step 1 of the engine's frame; cancels what is in flight when the
// engine goes.
class NetDelivery : public System {
 public:
  ~NetDelivery() override { WebRequest::cancelAll(); }
  void input() override { WebRequest::deliverFinished(); }
};

// Adds the system once per engine. Without a current engine nothing is added, and results wait
// until deliverFinished() is called some other way.
void ensureDelivery() {
  if (Engine* e = Engine::current(); e && !e->system<NetDelivery>()) e->addSystem<NetDelivery>();
}

}  // namespace

const Settings& Settings::current() {
  std::lock_guard<std::mutex> lock(g_settingsMutex);
  return g_settings;
}

void Settings::set(Settings settings) {
  std::lock_guard<std::mutex> lock(g_settingsMutex);
  g_settings = std::move(settings);
}

WebRequest::WebRequest(std::string url, BodyKind kind) : url_(std::move(url)), kind_(kind) {}

WebRequest::~WebRequest() {
  // The worker may still hold the job through its own shared_ptr, so it is told to stop rather
  // than freed here.
  if (job_ && !job_->finished) {
    job_->cancel = true;
    detail::Transfers::get().wake();
  }
}

std::shared_ptr<WebRequest> WebRequest::get(std::string url, BodyKind kind) {
  auto request = std::make_shared<WebRequest>(std::move(url), kind);
  auto job = std::make_shared<detail::Job>();
  job->url = request->url_;
  job->kind = kind;
  // A copy: a later Settings::set does not change the limits of this request.
  job->settings = Settings::current();
  request->job_ = job;
  ensureDelivery();
  // Listed before the checks, so a refused or offline request is also completed by a later
  // delivery and not inside get().
  pendingList().push_back(request);
  std::string why;
  if (const std::optional<std::string> checked = fetchable(request->url_, why); !checked) {
    job->error = "refused address '" + request->url_ + "': " + why;
    job->refused = true;
    job->finished = true;
  } else if (Reachability::forced() == false) {
    // Only a forced offline ends here: when nothing is forced, the empty optional does not equal
    // false and the transfer is tried.
    job->error = "offline";
    job->finished = true;
  } else {
    job->url = *checked;  // fetched exactly as it was checked
    detail::Transfers::get().start(std::move(job));
  }
  return request;
}

void WebRequest::complete() {
  detail::Job& job = *job_;
  status_ = job.status;
  redirects_ = job.redirects;
  error_ = job.error;
  refused_ = job.refused;
  if (error_.empty()) {
    if (kind_ == BodyKind::Text) {
      text_ = std::move(job.body);
    } else {
      width_ = job.width;
      height_ = job.height;
      // The pixels are RGBA, four bytes each, so a 100x50 picture reads 20000 bytes.
      texture_ = std::shared_ptr<const Texture>(Texture::fromPixels(width_, height_, job.pixels.data()));
    }
  }
  job.pixels.clear();
  job.pixels.shrink_to_fit();
  done_ = true;
}

void WebRequest::deliverFinished() {
  auto& list = pendingList();
  // Completing one may start another (a sequence resumes later, but stay safe): copy first.
  std::vector<std::shared_ptr<WebRequest>> ready;
  // The strong references in `ready` keep each request alive until its complete() has run; the
  // acquire load makes the worker's result fields visible.
  for (auto& w : list) {
    auto r = w.lock();
    if (r && r->job_->finished.load(std::memory_order_acquire)) ready.push_back(std::move(r));
  }
  std::erase_if(list, [](const std::weak_ptr<WebRequest>& w) {
    auto r = w.lock();
    return !r || r->job_->finished.load(std::memory_order_acquire);
  });
  for (auto& r : ready) r->complete();
}

void WebRequest::cancelAll() {
  auto& list = pendingList();
  for (auto& w : list)
    if (auto r = w.lock()) {
      // The request is completed at once, without waiting for the worker, and a result that was
      // ready but undelivered is dropped.
      r->job_->cancel = true;
      r->status_ = 0;
      r->error_ = "cancelled";
      r->done_ = true;
    }
  list.clear();
  detail::Transfers::get().wake();
}

std::size_t WebRequest::pending() {
  auto& list = pendingList();
  // Entries of abandoned requests stay in the list until the next delivery, so its size would
  // count too many.
  return static_cast<size_t>(std::count_if(list.begin(), list.end(), [](auto& w) { return !w.expired(); }));
}

}  // namespace fp::net
