/*
 * Connects buttons to AdManager actions. The base class adds one listener to the button on its own
 * object; a press looks up the current AdManager and hands it to the subclass's run, which makes a
 * single call. Nothing is retried or remembered when no AdManager exists.
 */
#include "promotion/SocialButtonHandlers.h"

#include "platform/data/ComponentRegistry.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "promotion/AdManager.h"

namespace fp {

void PromotionButtonHandler::onFirstFrame() {
  Button* button = gameObject().getComponent<Button>();
  if (!button) {
    log::warn("{} on '{}': the object has no Button", logLine(), gameObject().name());
    return;
  }
  // The listener is kept by the button, not by this component, so it captures a handle that it can
  // test instead of a bare this.
  Handle<PromotionButtonHandler> self(this);
  button->onClick.add([self] {
    if (!self) return;
    log::debug("{}", self->logLine());
    // Looked up at the press, not at binding, so an AdManager that appears after the first frame
    // is still found.
    if (AdManager::instance) self->run(*AdManager::instance);
    else log::warn("{}: no AdManager in the run", self->logLine());
  });
}

void FBLikeHandler::describe(ComponentType<FBLikeHandler>& t) { t.field("RewardCoins", &FBLikeHandler::RewardCoins); }
void FBLikeHandler::run(AdManager& ads) { ads.FBLike(RewardCoins); }

void FBShareHandler::describe(ComponentType<FBShareHandler>& t) { t.field("RewardCoins", &FBShareHandler::RewardCoins); }
void FBShareHandler::run(AdManager& ads) { ads.FacebookShare(RewardCoins); }

void InstagramFollowHandler::describe(ComponentType<InstagramFollowHandler>& t) {
  t.field("RewardCoins", &InstagramFollowHandler::RewardCoins);
}
void InstagramFollowHandler::run(AdManager& ads) { ads.InstagramFollow(RewardCoins); }

void TwitterFollowHandler::describe(ComponentType<TwitterFollowHandler>& t) {
  t.field("RewardCoins", &TwitterFollowHandler::RewardCoins);
}
void TwitterFollowHandler::run(AdManager& ads) { ads.TwitterFollow(RewardCoins); }

void YoutubeSubscribeHandler::describe(ComponentType<YoutubeSubscribeHandler>& t) {
  t.field("RewardCoins", &YoutubeSubscribeHandler::RewardCoins);
}
void YoutubeSubscribeHandler::run(AdManager& ads) { ads.YoutubeSubscribe(RewardCoins); }

// The last two actions carry no reward, so their classes have no scene field and no describe.
void ShowAchHandler::run(AdManager& ads) { ads.ShowAchievements(); }
void ShowLBHandler::run(AdManager& ads) { ads.ShowLeaderBoards(); }

}  // namespace fp
