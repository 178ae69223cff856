#pragma once
// Schedules the reminder notifications that invite the player back. On the first start it cancels
// what an earlier install left and schedules the whole series, each reminder its own number of
// hours after that start; "Notificationtimerindex" counts the reminders sent and
// "Stopnotification" = 1 makes every later start leave the series alone.
//
// Runs once, when its object is created (with the promotion objects at start-up).

#include <string>
#include <vector>

#include "platform/scene/Component.h"

namespace fp {

template <class T> class ComponentType;

class Notifynow : public Component {
 public:
  static Notifynow* Instance;

  std::string content = "Open now and play game!";     // text of the reminder being scheduled
  std::vector<std::string> Allnotificaiontexts;          // the series' texts
  std::vector<int> AllTimervalueinhrs{1, 24, 48, 72, 120, 168, 360, 528, 720};  // hours, same indexing
  int Timervalueinhrs = 10;                              // hours of the reminder being scheduled

  static void describe(ComponentType<Notifynow>& t);

  // Sends the reminder for the current `content` and `Timervalueinhrs`.
  void CheckNotificationsnow();

  void onCreate() override;
  void onDestroy() override;
};

}  // namespace fp
