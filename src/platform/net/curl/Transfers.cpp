/*
 * Runs transfers on one worker thread that owns a libcurl multi handle. start() queues a job under
 * the mutex and wakes the worker, whose loop begins queued jobs, ends cancelled ones, drives
 * libcurl and passes each ended transfer to ended(). That either sets the same easy handle up
 * again for a redirect or calls finish(), which publishes the result through completeJob(). Other
 * threads touch only the queue, the stop flag, the jobs' atomic flags and the wakeup call.
 */
#include "platform/net/detail/Transfers.h"

#include <curl/curl.h>
#include <spdlog/fmt/fmt.h>

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/net/Address.h"
#include "platform/net/detail/Job.h"

namespace fp::net::detail {
namespace {

// A job's transfer on the worker.
struct Transfer {
  std::shared_ptr<Job> job;
  // Null once finish() has run; the loop then drops the Transfer.
  CURL* easy = nullptr;
  // The address of the current hop; after a redirect it differs from job->url.
  std::string url;
  size_t cap = 0;
  bool overCap = false;
  char errorBuffer[CURL_ERROR_SIZE] = {};
};

// Returning less than was offered makes libcurl end the transfer with a write error; overCap tells
// ended() whether the cap or a cancel was the reason. With a cap of 262144, 262000 bytes held plus
// 144 pass, plus 145 do not.
size_t onBody(char* data, size_t size, size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  const size_t n = size * count;
  // The cap holds also for a body without Content-Length, which CURLOPT_MAXFILESIZE lets through.
  if (t->job->body.size() + n > t->cap || t->job->cancel.load()) {
    t->overCap = !t->job->cancel.load();
    return 0;
  }
  t->job->body.append(data, n);
  return n;
}

}  // namespace

struct Transfers::State {
  // Guards `queued` and `stop`; `running` is used by the worker alone and needs no lock.
  std::mutex mutex;
  std::vector<std::shared_ptr<Job>> queued;
  bool stop = false;
  CURLM* multi = nullptr;
  std::thread thread;
  std::vector<std::unique_ptr<Transfer>> running;

  // Used for the first address and again for each redirect, so every option is set anew after the
  // reset. libcurl keeps the pointers to `t` and its error buffer: a Transfer must stay at one
  // address, which is why `running` holds unique_ptrs.
  void setUp(Transfer& t) {
    const Settings& st = t.job->settings;
    CURL* e = t.easy;
    curl_easy_reset(e);
    curl_easy_setopt(e, CURLOPT_URL, t.url.c_str());
    curl_easy_setopt(e, CURLOPT_PRIVATE, &t);
    // Keeps libcurl from using signals for its timeouts, which does not suit a transfer off the
    // main thread.
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    // Redirects are followed by hand, each one checked against the fetch rule.
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(e, CURLOPT_SSLVERSION, static_cast<long>(CURL_SSLVERSION_TLSv1_2));
    if (!st.caFile.empty()) curl_easy_setopt(e, CURLOPT_CAINFO, st.caFile.c_str());
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT, st.connectSeconds);
    curl_easy_setopt(e, CURLOPT_TIMEOUT, st.totalSeconds);
    curl_easy_setopt(e, CURLOPT_LOW_SPEED_LIMIT, st.lowSpeedBytes);
    curl_easy_setopt(e, CURLOPT_LOW_SPEED_TIME, st.lowSpeedSeconds);
    curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(t.cap));
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &onBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, &t);
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t.errorBuffer);
    curl_easy_setopt(e, CURLOPT_USERAGENT, "frostpin");
    // Requests are few and far between: no connection is kept open after its answer.
    curl_easy_setopt(e, CURLOPT_FORBID_REUSE, 1L);
    t.errorBuffer[0] = '\0';
    t.overCap = false;
    // Drops what a redirect's answer carried, so that it neither precedes the final body nor
    // counts against the cap.
    t.job->body.clear();
    curl_multi_add_handle(multi, e);
  }

  void begin(std::shared_ptr<Job> job) {
    auto t = std::make_unique<Transfer>();
    t->job = std::move(job);
    t->url = t->job->url;
    t->cap = t->job->kind == BodyKind::Image ? t->job->settings.maxImageBytes : t->job->settings.maxTextBytes;
    t->easy = curl_easy_init();
    if (!t->easy) {
      t->job->error = "cannot start a transfer";
      t->job->finished = true;
      return;
    }
    setUp(*t);
    running.push_back(std::move(t));
  }

  // Leaves the Transfer in `running` with a null handle, because callers may be iterating over
  // that vector. An image is decoded inside completeJob(), so on this thread.
  void finish(Transfer& t, std::string error, bool refused = false) {
    curl_multi_remove_handle(multi, t.easy);
    curl_easy_cleanup(t.easy);
    t.easy = nullptr;
    completeJob(*t.job, std::move(error), refused);
  }

  // A transfer has ended; true when it goes on (a redirect), false when the job is finished.
  bool ended(Transfer& t, CURLcode code) {
    Job& job = *t.job;
    long status = 0;
    curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
    job.status = static_cast<int>(status);
    if (code != CURLE_OK) {
      // The cap is tested first because both it and a cancel surface as a write error from onBody;
      // a size announced too large in advance has its own code.
      if (t.overCap || code == CURLE_FILESIZE_EXCEEDED) finish(t, overCapError(t.cap), true);
      else if (job.cancel) finish(t, "cancelled");
      else if (code == CURLE_OPERATION_TIMEDOUT) finish(t, "timed out: " + std::string(t.errorBuffer));
      else finish(t, t.errorBuffer[0] ? std::string(t.errorBuffer) : std::string(curl_easy_strerror(code)));
      return false;
    }
    if (status >= 300 && status < 400) {
      char* location = nullptr;
      curl_easy_getinfo(t.easy, CURLINFO_REDIRECT_URL, &location);
      if (location) {
        // Copied because the string belongs to the easy handle, which finish() cleans up before
        // the messages are done with.
        const std::string next = location;
        // With a limit of 3, redirects 1 to 3 are followed and the fourth ends the job.
        if (job.redirects >= kMaxRedirects) {
          finish(t, fmt::format("more than {} redirects", kMaxRedirects), true);
          return false;
        }
        std::string why;
        const std::optional<std::string> checked = fetchable(next, why);
        if (!checked) {
          finish(t, fmt::format("redirect to '{}' refused: {}", next, why), true);
          return false;
        }
        ++job.redirects;
        // Taken off the multi handle before its options are reset; setUp() adds it again, which
        // starts the next hop.
        curl_multi_remove_handle(multi, t.easy);
        t.url = *checked;
        setUp(t);
        return true;
      }
    }
    // A 3xx without a target also lands here: a 304 becomes "unexpected HTTP status 304".
    finish(t, statusError(static_cast<int>(status)));
    return false;
  }

  void loop() {
    for (;;) {
      {
        std::lock_guard<std::mutex> lock(mutex);
        if (stop) break;
        for (auto& j : queued) begin(std::move(j));
        queued.clear();
      }
      for (auto& t : running)
        if (t->easy && t->job->cancel) finish(*t, "cancelled");
      int still = 0;
      curl_multi_perform(multi, &still);
      int left = 0;
      while (CURLMsg* m = curl_multi_info_read(multi, &left)) {
        if (m->msg != CURLMSG_DONE) continue;
        Transfer* t = nullptr;
        curl_easy_getinfo(m->easy_handle, CURLINFO_PRIVATE, reinterpret_cast<char**>(&t));
        // The result is passed by value, since `m` does not outlive the removal of its handle
        // inside ended().
        if (t && t->easy) ended(*t, m->data.result);
      }
      std::erase_if(running, [](const std::unique_ptr<Transfer>& t) { return t->easy == nullptr; });
      // Sleeps until there is network activity, a wakeup or 200 ms have passed, so a cancel
      // without a wakeup is still noticed.
      curl_multi_poll(multi, nullptr, 0, 200, nullptr);
    }
    for (auto& t : running)
      if (t->easy) finish(*t, "cancelled");
    running.clear();
  }
};

Transfers& Transfers::get() {
  static Transfers t;
  return t;
}

Transfers::Transfers() : s_(std::make_unique<State>()) {
  curl_global_init(CURL_GLOBAL_DEFAULT);
  s_->multi = curl_multi_init();
  // Started last, because the loop uses the multi handle from its first round.
  s_->thread = std::thread([s = s_.get()] { s->loop(); });
}

Transfers::~Transfers() {
  {
    std::lock_guard<std::mutex> lock(s_->mutex);
    s_->stop = true;
  }
  curl_multi_wakeup(s_->multi);
  // The worker must be gone before the multi handle it uses is cleaned up.
  s_->thread.join();
  curl_multi_cleanup(s_->multi);
  curl_global_cleanup();
}

void Transfers::start(std::shared_ptr<Job> job) {
  {
    std::lock_guard<std::mutex> lock(s_->mutex);
    s_->queued.push_back(std::move(job));
  }
  curl_multi_wakeup(s_->multi);
}

void Transfers::wake() { curl_multi_wakeup(s_->multi); }

}  // namespace fp::net::detail
