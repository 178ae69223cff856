/*
 * Gives the social buttons one object to call and writes the client's answers to the debug log.
 * The menu reaches it through `instance`, which is null before creation and after destruction.
 */
#include "promotion/FacebookController.h"

#include "platform/data/ComponentRegistry.h"
#include "platform/log/Log.h"

namespace fp {

FacebookController* FacebookController::instance = nullptr;

void FacebookController::describe(ComponentType<FacebookController>& t) {
  t.method("FBLogIn", &FacebookController::FBLogIn)
      .method("FBLogOut", &FacebookController::FBLogOut)
      .method("FBShare", &FacebookController::FBShare)
      .method("OnLogInResult", &FacebookController::OnLogInResult)
      .method("OnShareResult", &FacebookController::OnShareResult);
}

// The latest object created takes over `instance`; an earlier one that is destroyed afterwards
// leaves it alone, because onDestroy compares first.
void FacebookController::onCreate() { instance = this; }

void FacebookController::onDestroy() {
  if (instance == this) instance = nullptr;
}

void FacebookController::FBLogIn() {}
void FacebookController::FBLogOut() {}
void FacebookController::FBShare() {}

void FacebookController::OnLogInResult(std::string result) { log::debug("FacebookController log-in: {}", result); }
void FacebookController::OnShareResult(std::string result) { log::debug("FacebookController share: {}", result); }

}  // namespace fp
