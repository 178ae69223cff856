#include "platform/services/AnalyticsClient.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fstream>
#include <system_error>

#include "platform/log/Log.h"
#include "platform/os/StateFile.h"

namespace fp {
namespace {

DataFolderService<AnalyticsClient>& services() {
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
  if (pending_.size() >= kMaxPending) {
    log::warn("analytics: {} events wait for '{}'; the oldest is dropped", pending_.size(), file_.string());
    pending_.erase(pending_.begin());
  }
  pending_.push_back(line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
  flush();
}

bool AnalyticsClient::flush() {
  if (file_.empty()) {  // the folder is another run's: events go nowhere
    pending_.clear();
    return true;
  }
  std::error_code ec;
  if (file_.has_parent_path()) std::filesystem::create_directories(file_.parent_path(), ec);
  std::ofstream out(file_, std::ios::app | std::ios::binary);
  if (out) {
    for (const std::string& l : pending_) out << l << '\n';
    out.flush();
  }
  if (!out) {
    if (!warned_)
      log::warn("analytics: cannot write '{}' ({}); {} events kept in memory", file_.string(), std::strerror(errno),
                pending_.size());
    warned_ = true;
    return false;
  }
  pending_.clear();
  warned_ = false;
  return true;
}

std::vector<nlohmann::json> AnalyticsClient::readEvents(const std::filesystem::path& file) {
  std::vector<nlohmann::json> events;
  std::ifstream in(file, std::ios::binary);
  std::string line;
  for (int n = 1; std::getline(in, line); ++n) {
    if (line.empty()) continue;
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
