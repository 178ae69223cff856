/*
 * Works through the reminder series by an index kept in the preference store. Each pass loads one
 * text and its delay into the shared fields, and the send step moves the index on after a success.
 * A refused send leaves the index alone, so the next pass tries the same reminder again.
 */
#include "core/Notifynow.h"

#include <chrono>

#include "core/PrefKeys.h"
#include "core/NotificationManager.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/os/Application.h"
#include "platform/prefs/Prefs.h"
#include "platform/random/Random.h"

namespace fp {

Notifynow* Notifynow::Instance = nullptr;

void Notifynow::describe(ComponentType<Notifynow>& t) {
  t.field("content", &Notifynow::content)
      .field("Allnotificaiontexts", &Notifynow::Allnotificaiontexts)
      .field("AllTimervalueinhrs", &Notifynow::AllTimervalueinhrs)
      .field("Timervalueinhrs", &Notifynow::Timervalueinhrs)
      .method("CheckNotificationsnow", &Notifynow::CheckNotificationsnow);
}

void Notifynow::onCreate() {
  // Set before the loop: SendCustom reads both lists through Instance to tell when the series has
  // ended.
  Instance = this;
  Prefs& prefs = Prefs::current();
  if (prefs.getInt(prefkeys::Stopnotification, 0) == 1) return;
  LocalNotifications::current().cancelAll();
  if (Allnotificaiontexts.empty()) return;
  for (size_t pass = 0; pass < Allnotificaiontexts.size(); ++pass) {
    const int k = prefs.getInt(prefkeys::Notificationtimerindex, 0);
    // With 3 texts and 2 delays, k = 0 and 1 are sent; the third pass finds k = 2 and sends
    // nothing.
    if (k < 0 || static_cast<size_t>(k) >= Allnotificaiontexts.size() ||
        static_cast<size_t>(k) >= AllTimervalueinhrs.size())
      continue;
    Timervalueinhrs = AllTimervalueinhrs[static_cast<size_t>(k)];
    content = Allnotificaiontexts[static_cast<size_t>(k)];
    CheckNotificationsnow();
  }
}

void Notifynow::onDestroy() {
  if (Instance == this) Instance = nullptr;
}

void Notifynow::CheckNotificationsnow() {
  NotificationRequest r;
  r.identifier = random::range(0, 2147483646);
  r.delay = std::chrono::hours(Timervalueinhrs);
  r.title = Application::productName();
  r.message = " " + content;
  NotificationManager::SendCustom(r);
}

}  // namespace fp
