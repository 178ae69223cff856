#pragma once
// The analytics client: named events with parameters. On the desktop each event is appended as
// one JSON line, {"event": name, "params": {...}, "time": unix seconds}, to "analytics.jsonl" in
// the data folder, where tools and tests read them back.
//
// Main thread only. A file that cannot be written (or anything but a regular file in its place,
// which is left alone) is logged and its events are kept in memory (up to kMaxPending) and
// written with the next event that gets through. Past kMaxFileBytes the file's events move to
// "analytics.jsonl.old" and a new file starts.

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace fp {

class AnalyticsClient {
 public:
  static constexpr std::string_view kFileName = "analytics.jsonl";
  static constexpr std::size_t kMaxPending = 1000;
  static constexpr std::size_t kMaxFileBytes = 4u << 20;

  explicit AnalyticsClient(std::filesystem::path file);

  // The installed client, or else one writing beside the preference store (the data folder of
  // the current Prefs; fp::defaultDataDir() when the store is memory-only).
  static AnalyticsClient& current();
  // Null goes back to the client beside the preference store.
  static void install(std::unique_ptr<AnalyticsClient> client);

  // `params` must be a JSON object (anything else is logged and sent as an empty object).
  void logEvent(std::string_view name, nlohmann::json params = nlohmann::json::object());

  const std::filesystem::path& file() const { return file_; }
  std::size_t pendingEvents() const { return pending_.size(); }

  // Every event in `file`, oldest first; broken lines are logged and skipped, and a file that is
  // not regular or is over kMaxFileBytes is not read (with a line).
  static std::vector<nlohmann::json> readEvents(const std::filesystem::path& file);

 private:
  bool flush();

  std::filesystem::path file_;
  std::vector<std::string> pending_;
  bool warned_ = false;
};

}  // namespace fp
