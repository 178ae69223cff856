/*
 * Turns each event into a line of JSON text, queues it in memory and at once tries to append the
 * whole queue to the file. The queue is emptied only when every byte has been written, so a failed
 * attempt leaves its events for the next one. Reading is separate: it works on a given path and
 * shares no state with a client.
 */
#include "platform/services/AnalyticsClient.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <sstream>
#include <system_error>

#include "platform/log/Log.h"
#include "platform/os/StateFile.h"

namespace fp {
namespace {

DataFolderService<AnalyticsClient>& services() {
  // Built on first use, so it does not depend on the initialization order of other globals.
  static DataFolderService<AnalyticsClient> s;
  return s;
}

}  // namespace

AnalyticsClient::AnalyticsClient(std::filesystem::path file) : file_(std::move(file)) {}

AnalyticsClient& AnalyticsClient::current() { return services().current(kFileName); }

void AnalyticsClient::install(std::unique_ptr<AnalyticsClient> client) { services().install(std::move(client)); }

void AnalyticsClient::logEvent(std::string_view name, nlohmann::json params) {
  if (!params.is_object()) {
    log::warn("analytics: event '{}' has parameters that are not an object ({}); sent without them", name,
              params.dump());
    params = nlohmann::json::object();
  }
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  nlohmann::json line = {{"event", name},
                         {"params", std::move(params)},
                         {"time", std::chrono::duration<double>(now).count()}};
  // At 1000 waiting events the oldest goes before the new one is added, so the queue never passes
  // 1000.
  if (pending_.size() >= kMaxPending) {
    log::warn("analytics: {} events wait for '{}'; the oldest is dropped", pending_.size(), file_.string());
    pending_.erase(pending_.begin());
  }
  // An indent of -1 keeps the event on a single line, as the file format needs. The replace
  // handler swaps invalid UTF-8 for a replacement character where the default would throw.
  pending_.push_back(line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
  flush();
}

bool AnalyticsClient::flush() {
  if (file_.empty()) {  // the folder is another run's: events go nowhere
    pending_.clear();
    return true;
  }
  std::error_code ec;
  // The error is not checked here: if the folder is still absent, the open below fails and reports
  // why.
  if (file_.has_parent_path()) std::filesystem::create_directories(file_.parent_path(), ec);
  // Logs just the first failure of a run of them; a successful flush clears warned_ so that the
  // next failure is logged again.
  const auto refuse = [this](const std::string& why) {
    if (!warned_)
      log::warn("analytics: cannot write '{}' ({}); {} events kept in memory", file_.string(), why, pending_.size());
    warned_ = true;
    return false;
  };
  // Checked before opening, since merely opening a pipe or device can have effects.
  if (const std::string kind = irregularFileKind(file_); !kind.empty()) return refuse(kind + ", left alone");
  // Non-blocking: a named pipe put in the file's place must not hold the game at its next event.
  int fd = ::open(file_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0644);
  if (fd < 0) return refuse(std::strerror(errno));
  struct stat st {};
  // Checks again on the open descriptor, because the path could have changed since the first look.
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return refuse("not a regular file, left alone");
  }
  // The size is tested before writing, so the batch that crosses 4194304 bytes still goes to the
  // current file, and the next flush moves it.
  if (static_cast<std::size_t>(st.st_size) >= kMaxFileBytes) {
    // The file only grows: past its cap the older events go to NAME.old, replacing the ones there.
    ::close(fd);
    std::filesystem::path old = file_;
    old += ".old";
    std::filesystem::rename(file_, old, ec);
    if (ec) return refuse("it is over its cap and cannot be moved aside: " + ec.message());
    log::info("analytics: '{}' reached {} bytes; its events moved to '{}'", file_.string(), st.st_size, old.string());
    // The name should be free after the rename. O_EXCL makes the open fail if something has taken
    // it meanwhile, rather than append to that.
    fd = ::open(file_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) return refuse(std::strerror(errno));
  }
  std::string text;
  for (const std::string& l : pending_) text += l + '\n';
  bool ok = true;
  // write may accept only part of the text, so the loop continues from the count reached. A signal
  // that interrupts it before any byte is written just causes a retry.
  for (std::size_t at = 0; ok && at < text.size();) {
    const ssize_t n = ::write(fd, text.data() + at, text.size() - at);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) ok = false;
    else at += static_cast<std::size_t>(n);
  }
  // Saved before close, which can overwrite errno.
  const int err = errno;
  ::close(fd);
  if (!ok) return refuse(std::strerror(err));
  pending_.clear();
  warned_ = false;
  return true;
}

std::vector<nlohmann::json> AnalyticsClient::readEvents(const std::filesystem::path& file) {
  std::vector<nlohmann::json> events;
  std::error_code ec;
  // A missing file simply means no events, so nothing is logged.
  if (!std::filesystem::exists(file, ec)) return events;
  std::string text, why;
  bool tooBig = false;
  if (!readSmallFile(file, kMaxFileBytes, text, why, tooBig)) {
    log::warn("analytics: '{}' is not read: {}", file.string(), why);
    return events;
  }
  std::istringstream in(text);
  std::string line;
  // Blank lines are counted though skipped, so a logged number matches the line in the file.
  for (int n = 1; std::getline(in, line); ++n) {
    if (line.empty()) continue;
    // With exceptions off, broken JSON comes back as a discarded value, and one bad line does not
    // stop the rest.
    nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
    if (j.is_discarded() || !j.is_object() || !j.contains("event")) {
      log::warn("analytics: '{}' line {} is not an event; skipped", file.string(), n);
      continue;
    }
    events.push_back(std::move(j));
  }
  return events;
}

}  // namespace fp
