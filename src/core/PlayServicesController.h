#pragma once
// The one entry point of the game services: signing the player in, the leaderboard and
// achievement screens, an achievement when a listed level is completed, and the best score. The
// advert scheduler calls it from the menu's and the level-complete page's actions.
//
// Lives with the promotion objects for the whole run, so the automatic sign-in check runs once a
// run, on the first menu visit. The sign-in answer comes from the game-services client between
// frames, in SignInCallback.

#include <string>
#include <vector>

#include "platform/scene/Component.h"

namespace fp {

template <class T> class ComponentType;

class PlayServicesController : public Component {
 public:
  static PlayServicesController* instance;

  std::vector<int> UnlockAchievementsInLvls;         // levels that unlock an achievement
  std::vector<std::string> AchievementIds = std::vector<std::string>(10);  // same indexing
  bool IsCheckedSignIn = false;                      // the automatic check ran this run
  std::string LeaderboardId = "frostpin_levels";     // where SubmitScoreToLB posts

  static void describe(ComponentType<PlayServicesController>& t);

  void CheckAutoSignIn();
  void SignIn();
  void SignInCallback(bool success);
  void ShowLeaderBoards();
  void ShowAchievements();
  void Check_UnlockAchievement(int LvlNo);
  void SubmitScoreToLB(int score);

  void onCreate() override;
  void onDestroy() override;

 private:
  bool duplicate_ = false;
};

}  // namespace fp
