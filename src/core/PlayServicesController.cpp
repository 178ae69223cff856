/*
 * Passes sign-in, leaderboard, achievement and score requests on to the game-services client. The
 * automatic check leads to SignIn, whose answer is handled later in SignInCallback; a success is
 * stored there, and that stored value keeps later runs from signing in automatically.
 */
#include "core/PlayServicesController.h"

#include <algorithm>

#include "core/PrefKeys.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/log/Log.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/RunSingleton.h"
#include "platform/services/GameServicesClient.h"

namespace fp {

PlayServicesController* PlayServicesController::instance = nullptr;

void PlayServicesController::describe(ComponentType<PlayServicesController>& t) {
  t.field("UnlockAchievementsInLvls", &PlayServicesController::UnlockAchievementsInLvls)
      .field("AchievementIds", &PlayServicesController::AchievementIds)
      .field("LeaderboardId", &PlayServicesController::LeaderboardId)
      .method("CheckAutoSignIn", &PlayServicesController::CheckAutoSignIn)
      .method("SignIn", &PlayServicesController::SignIn)
      .method("ShowLeaderBoards", &PlayServicesController::ShowLeaderBoards)
      .method("ShowAchievements", &PlayServicesController::ShowAchievements)
      .method("Check_UnlockAchievement", &PlayServicesController::Check_UnlockAchievement)
      .method("SubmitScoreToLB", &PlayServicesController::SubmitScoreToLB);
}

void PlayServicesController::onCreate() {
  // A later copy is marked as a duplicate and skips the rest of the setup.
  duplicate_ = !keepFirstForTheRun(*this, instance);
  if (duplicate_) return;
  IsCheckedSignIn = false;
}

void PlayServicesController::onDestroy() {
  // A duplicate being destroyed must not clear the pointer to the instance that was kept.
  if (instance == this) instance = nullptr;
}

void PlayServicesController::CheckAutoSignIn() {
  if (IsCheckedSignIn) return;
  // The flag is text, not a number, and an absent key counts as "false". A failed sign-in stores
  // nothing, so the next run tries again.
  if (Prefs::current().getString(prefkeys::IsGoogleAuthenticate, "false") == "false") {
    SignIn();
  } else {
    log::debug("game services: authentication runs in the background");
  }
  // Set on both paths and before the answer is handled: a failure is not retried by this check,
  // though a direct SignIn call still goes through.
  IsCheckedSignIn = true;
}

void PlayServicesController::SignIn() {
  log::debug("game services: signing in");
  // The result is known here; only its handling is put off, so the lambda copies ok, a local that
  // is gone by then.
  const bool ok = GameServicesClient::current().signIn();
  // The answer arrives as a phone's would: after this frame, not inside the caller.
  invoke("SignInCallback", 0.0f, [this, ok] { SignInCallback(ok); });
}

void PlayServicesController::SignInCallback(bool success) {
  if (!success) {
    log::debug("game services: sign-in failed");
    return;
  }
  log::debug(" Signed in!");
  Prefs::current().setString(prefkeys::IsGoogleAuthenticate, "true");
}

void PlayServicesController::ShowLeaderBoards() {
  log::debug("ShowLeaderBoards called");
  GameServicesClient::current().showLeaderboards();
}

void PlayServicesController::ShowAchievements() {
  log::debug("ShowAchievements called");
  GameServicesClient::current().showAchievements();
}

void PlayServicesController::Check_UnlockAchievement(int LvlNo) {
  log::debug("Check_UnlockAchievement: level {}", LvlNo);
  // The position of the level is also the index of its identifier: with levels 5, 10 and 20, level
  // 10 gives index 1. A level listed twice uses its first position, and an unlisted one ends here.
  auto it = std::find(UnlockAchievementsInLvls.begin(), UnlockAchievementsInLvls.end(), LvlNo);
  if (it == UnlockAchievementsInLvls.end()) return;
  const size_t index = static_cast<size_t>(it - UnlockAchievementsInLvls.begin());
  log::debug("Check_UnlockAchievement: achievement index {}", index);
  // The level table may be longer than the identifiers: an index without one reports nothing.
  if (index >= AchievementIds.size() || AchievementIds[index].empty()) {
    log::debug("Check_UnlockAchievement: no achievement id at index {}", index);
    return;
  }
  GameServicesClient::current().unlockAchievement(AchievementIds[index]);
}

void PlayServicesController::SubmitScoreToLB(int score) { GameServicesClient::current().submitScore(LeaderboardId, score); }

}  // namespace fp
