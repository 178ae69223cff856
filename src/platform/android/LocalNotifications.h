#pragma once
// The local-notification scheduler: reminders the system shows later, even when the game is not
// running. A phone hands them to its notification service; on the desktop the scheduled ones
// are kept in "notifications.json" in the data folder (`frostpin --notifications` lists them):
//
//   {"scheduled": [{"identifier": 17, "due": 1798110000, "title": "frostpin",
//                   "message": " Open now and play game!", ...}, ...]}
//
// Main thread only.

#include <array>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace fp {

struct NotificationRequest {
  int identifier = 0;
  std::chrono::seconds delay{0};
  std::string title;
  std::string message;
  std::string ticker = "Ticker";
  bool sound = true;
  bool vibrate = true;
  bool lights = true;
  std::string smallIcon = "icon_message";
  std::array<float, 4> smallIconColor{0.0f, 0.5f, 0.0f, 1.0f};
  std::string largeIcon = "app_icon";
};

struct ScheduledNotification {
  int identifier = 0;
  std::int64_t due = 0;  // unix seconds
  std::string title;
  std::string message;
};

class LocalNotifications {
 public:
  static constexpr std::string_view kFileName = "notifications.json";
  // More than this many waiting reminders is refused: nothing a game sends needs more.
  static constexpr std::size_t kMaxScheduled = 64;

  explicit LocalNotifications(std::filesystem::path file);

  // The installed scheduler, or else one whose file is beside the preference store.
  static LocalNotifications& current();
  static void install(std::unique_ptr<LocalNotifications> scheduler);

  // Schedules one reminder `request.delay` from now. False, with a log line, when it is refused
  // (a negative delay, a full list, a file that cannot be written): nothing is then scheduled.
  bool schedule(const NotificationRequest& request);
  // Cancels every reminder this game scheduled. False when the file cannot be written.
  bool cancelAll();

  const std::vector<ScheduledNotification>& scheduled() const { return scheduled_; }
  const std::filesystem::path& file() const { return file_; }

  // Unix seconds now; tests set their own clock.
  std::function<std::int64_t()> now;

 private:
  bool save() const;

  std::filesystem::path file_;
  std::vector<ScheduledNotification> scheduled_;
};

}  // namespace fp
