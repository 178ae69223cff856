#include "core/NotificationManager.h"

#include <algorithm>
#include <exception>

#include "core/PrefKeys.h"
#include "core/Notifynow.h"
#include "platform/log/Log.h"
#include "platform/prefs/Prefs.h"

namespace fp {

int NotificationManager::SendCustom(const NotificationRequest& request) {
  log::debug("SendCustom 2222222");
  try {
    if (!LocalNotifications::current().schedule(request)) throw std::runtime_error("the scheduler refused it");
  } catch (const std::exception& e) {
    log::error("------- Notification manager exception");
    log::debug("notification {}: {}", request.identifier, e.what());
    return -1;
  }
  Prefs& prefs = Prefs::current();
  const int sent = prefs.getInt(prefkeys::Notificationtimerindex, 0) + 1;
  prefs.setInt(prefkeys::Notificationtimerindex, sent);
  // The series ends at the shorter of its two lists: with more texts than delays the index can
  // never reach the number of texts, and the flag would never be set.
  if (const Notifynow* n = Notifynow::Instance) {
    const size_t series = std::min(n->Allnotificaiontexts.size(), n->AllTimervalueinhrs.size());
    if (static_cast<size_t>(sent) >= series) prefs.setInt(prefkeys::Stopnotification, 1);
  }
  return request.identifier;
}

}  // namespace fp
