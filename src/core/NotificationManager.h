#pragma once
// The send step of the reminders: one notification handed to the platform's scheduler, and the
// stored index of the series moved on.

#include "platform/android/LocalNotifications.h"

namespace fp {

class NotificationManager {
 public:
  // Schedules `request`, stores "Notificationtimerindex" + 1 and, once every reminder of the
  // series is sent, "Stopnotification" = 1. Returns the request's identifier; on a refusal it
  // logs "------- Notification manager exception", stores nothing and returns -1.
  static int SendCustom(const NotificationRequest& request);
};

}  // namespace fp
