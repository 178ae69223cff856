/*
 * Keeps the waiting reminders in memory and mirrors them to a JSON file. The constructor loads
 * that file, and schedule() and cancelAll() change the list first and then write all of it through
 * save(). When the write fails they restore the old list, so a refused change leaves no trace in
 * memory.
 */
#include "platform/android/LocalNotifications.h"

#include "platform/log/Log.h"
#include "platform/os/StateFile.h"

namespace fp {
namespace {

constexpr std::string_view kWhat = "notifications";

DataFolderService<LocalNotifications>& services() {
  static DataFolderService<LocalNotifications> s;
  return s;
}

// Wall-clock time, because a stored due time must mean the same after a restart.
std::int64_t systemNow() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

}  // namespace

LocalNotifications::LocalNotifications(std::filesystem::path file) : now(systemNow), file_(std::move(file)) {
  const nlohmann::json j = readStateFile(file_, kWhat);
  if (auto it = j.find("scheduled"); it != j.end() && it->is_array())
    for (const auto& n : *it) {
      // A missing key yields null here, so it fails the integer test just like a value of the
      // wrong type.
      if (!n.is_object() || !n.value("identifier", nlohmann::json()).is_number_integer() ||
          !n.value("due", nlohmann::json()).is_number_integer()) {
        log::warn("notifications: an entry of '{}' is not a reminder; skipped", file_.string());
        continue;
      }
      scheduled_.push_back({n["identifier"].get<int>(), n["due"].get<std::int64_t>(), n.value("title", ""),
                            n.value("message", "")});
    }
}

LocalNotifications& LocalNotifications::current() { return services().current(kFileName); }

void LocalNotifications::install(std::unique_ptr<LocalNotifications> scheduler) { services().install(std::move(scheduler)); }

bool LocalNotifications::schedule(const NotificationRequest& r) {
  if (r.delay.count() < 0) {
    log::warn("notifications: refused reminder {} with a negative delay", r.identifier);
    return false;
  }
  // The test is >= because a loaded file may already hold more than the limit.
  if (scheduled_.size() >= kMaxScheduled) {
    log::warn("notifications: {} reminders wait already; reminder {} refused", scheduled_.size(), r.identifier);
    return false;
  }
  // With now() at 1000 and a delay of 5400 s, due is 6400 and the log line below says 1 h, since
  // the division drops the remainder. Identifiers are not compared, so a repeated one adds a
  // second entry.
  scheduled_.push_back({r.identifier, now() + r.delay.count(), r.title, r.message});
  if (!save()) {
    scheduled_.pop_back();
    return false;
  }
  log::info("notifications: reminder {} in {} h: \"{}\"", r.identifier, r.delay.count() / 3600, r.message);
  return true;
}

bool LocalNotifications::cancelAll() {
  std::vector<ScheduledNotification> old;
  // Empties the list for save() while old keeps the entries for a rollback.
  old.swap(scheduled_);
  if (!save()) {
    scheduled_.swap(old);
    return false;
  }
  if (!old.empty()) log::info("notifications: {} reminders cancelled", old.size());
  return true;
}

bool LocalNotifications::save() const {
  nlohmann::json list = nlohmann::json::array();
  for (const auto& n : scheduled_)
    list.push_back({{"identifier", n.identifier}, {"due", n.due}, {"title", n.title}, {"message", n.message}});
  return writeStateFile(file_, {{"scheduled", list}}, kWhat);
}

}  // namespace fp
