/*
 * Shows the player what was just credited and offers another video for more. Open fills in the
 * texts, starts the slide of the panel and the delayed growth of the close button, and reports the
 * opening to AdManager. WatchVideoClick asks AdManager for a video, and its callback credits the
 * coins through CallbacksController and then closes the page. The object stays inactive between
 * openings and is reached through `instance`.
 */
#include "promotion/CoinsAddedPopUp.h"

#include <string>

#include "platform/data/ComponentRegistry.h"
#include "platform/log/Log.h"
#include "platform/scene/Engine.h"
#include "platform/scene/RunSingleton.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Text.h"
#include "promotion/AdManager.h"
#include "promotion/CallbacksController.h"

namespace fp {

CoinsAddedPopUp* CoinsAddedPopUp::instance = nullptr;

// Notification and Other give an empty line that clears the text. WelcomeGift also yields an empty
// view, so Open has to test for that reason itself to leave the text alone.
std::string_view thankYouLine(RewardDescType type) {
  switch (type) {
    case RewardDescType::WatchVideo: return "Thank you for Watching!";
    case RewardDescType::Sharing: return "Thank you for Sharing!";
    case RewardDescType::Rating: return "Thank you for Rating!";
    case RewardDescType::Notification:
    case RewardDescType::Other: return "";
    case RewardDescType::WelcomeGift: break;
  }
  return {};
}

void CoinsAddedPopUp::describe(ComponentType<CoinsAddedPopUp>& t) {
  t.field("PopUp", &CoinsAddedPopUp::PopUp)
      .field("CloseBtn", &CoinsAddedPopUp::CloseBtn)
      .field("Desc", &CoinsAddedPopUp::Desc)
      .field("RewardDesc", &CoinsAddedPopUp::RewardDesc);
  t.method("Close", &CoinsAddedPopUp::Close).method("WatchVideoClick", &CoinsAddedPopUp::WatchVideoClick);
}

void CoinsAddedPopUp::onCreate() {
  duplicate_ = !keepFirstForTheRun(*this, instance);
  if (duplicate_) return;
  // The duplicate has already returned, so this hides the kept object until its first Open.
  gameObject().setActive(false);
}

void CoinsAddedPopUp::onDestroy() {
  if (instance == this) instance = nullptr;
}

void CoinsAddedPopUp::Open(int Coins, RewardDescType rewardType) {
  gameObject().setActive(true);
  if (Desc && rewardType != RewardDescType::WelcomeGift) Desc->text = std::string(thankYouLine(rewardType));
  if (RewardDesc) RewardDesc->text = "Your reward " + std::to_string(Coins) + " Coins";
  if (PopUp) {
    // The slide ends where the panel stands when it starts. Resetting to the origin keeps a second
    // Open during a slide from ending partway down.
    PopUp->transform().setLocalPosition({0, 0, 0});
    Tween::moveFrom(*PopUp, {.y = 1000.0f, .time = 0.4f, .easetype = EaseType::spring, .isLocal = true});
  }
  if (CloseBtn) {
    // Reopening within the 2.5 s delay would otherwise leave the earlier growth running beside the
    // new one. The full scale set next is the size the new growth ends at.
    Tween::stop(*CloseBtn);
    CloseBtn->transform().setLocalScale({1, 1, 1});
    Tween::scaleFrom(*CloseBtn,
                     {.x = 0.0f, .y = 0.0f, .time = 0.5f, .delay = kCloseButtonDelay, .easetype = EaseType::spring});
  }
  if (AdManager::instance)
    AdManager::instance->notePopUp("CoinsAddedPopUp", std::to_string(Coins) + " " + std::string(rewardDescName(rewardType)));
}

void CoinsAddedPopUp::Close() { gameObject().setActive(false); }

void CoinsAddedPopUp::WatchVideoClick() {
  AdManager* ads = AdManager::instance;
  if (!ads) {
    log::warn("CoinsAddedPopUp: no AdManager for another video");
    return;
  }
  // The video ends some time later, when this page may be gone; the handle then tests false and
  // the close is skipped, while the coins are still credited.
  Handle<CoinsAddedPopUp> self(this);
  ads->ShowRewardVideoWithCallback([self](bool isRewarded) {
    if (!isRewarded || !AdManager::instance) return;
    const int coins = AdManager::instance->RewardToWatchAnotherVideo;
    if (CallbacksController::instance)
      CallbacksController::instance->AddCoins(coins, RewardDescType::WatchVideo, RewardType::WatchVideoAgain);
    AdManager::instance->ShowToast(std::to_string(coins) + " coins added successfully");
    if (self) self->Close();
    AdManager::instance->ShowToast(std::to_string(coins) + " Coins added successfully");
  });
}

}  // namespace fp
