/*
 * Turns a watched video or a direct reward into coins. VideoRewardCallback reads the promise held
 * in AdManager and passes a Coins promise to AddCoins, which other callers may also use directly.
 * AddCoins caps and stores the total, refreshes the counters on screen, records the credit and
 * last opens the pop-up, so the total is already updated when the pop-up appears.
 */
#include "promotion/CallbacksController.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "core/CoinCount.h"
#include "core/GameData.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/log/Log.h"
#include "platform/scene/Engine.h"
#include "platform/scene/RunSingleton.h"
#include "promotion/AdManager.h"
#include "promotion/CoinsAddedPopUp.h"

namespace fp {

CallbacksController* CallbacksController::instance = nullptr;

std::string_view rewardTypeName(RewardType type) {
  switch (type) {
    case RewardType::WelcomeGift: return "WelcomeGift";
    case RewardType::Coins: return "Coins";
    case RewardType::DoubleCoins: return "DoubleCoins";
    case RewardType::Resume: return "Resume";
    case RewardType::WatchVideoAgain: return "WatchVideoAgain";
  }
  return "?";
}

std::string_view rewardDescName(RewardDescType type) {
  switch (type) {
    case RewardDescType::WelcomeGift: return "WelcomeGift";
    case RewardDescType::WatchVideo: return "WatchVideo";
    case RewardDescType::Sharing: return "Sharing";
    case RewardDescType::Rating: return "Rating";
    case RewardDescType::Notification: return "Notification";
    case RewardDescType::Other: return "Other";
  }
  return "?";
}

void CallbacksController::describe(ComponentType<CallbacksController>& t) {
  t.method("VideoRewardCallback", &CallbacksController::VideoRewardCallback);
}

void CallbacksController::onCreate() {
  duplicate_ = !keepFirstForTheRun(*this, instance);
  if (duplicate_) return;
}

void CallbacksController::onDestroy() {
  // A duplicate being destroyed must not clear the pointer to the kept object, hence the test.
  if (instance == this) instance = nullptr;
}

void CallbacksController::VideoRewardCallback(bool isRewarded) {
  if (!isRewarded) return;
  AdManager* ads = AdManager::instance;
  if (!ads) {
    log::warn("CallbacksController: no AdManager holds the video's promise; nothing credited");
    return;
  }
  // The promise is stored apart from the enum, so it is cast back. Only Coins credits here;
  // DoubleCoins and Resume just log, and other values do nothing.
  switch (static_cast<RewardType>(ads->VideoRewardType)) {
    case RewardType::Coins: AddCoins(ads->VideoRewardCoins, RewardDescType::WatchVideo, RewardType::Coins); break;
    case RewardType::DoubleCoins: log::debug("----------- VideoRewardCallback: DoubleCoins"); break;
    case RewardType::Resume: log::debug("----------- VideoRewardCallback: Resume"); break;
    default: break;
  }
}

void CallbacksController::AddCoins(int coins, RewardDescType rewardDescType, RewardType rewardType) {
  // Zero passes this test: it is recorded and can open the pop-up like any other reward.
  if (coins < 0) {
    log::warn("AddCoins: a reward of {} coins ({}) is refused; the total stays {}", coins,
              rewardDescName(rewardDescType), GameData::GetTotalMoney());
    return;
  }
  // A 32-bit total that wrapped would turn a rich player's coins negative.
  const std::int64_t sum = std::int64_t{GameData::GetTotalMoney()} + coins;
  // With a total of 2147483600, a reward of 100 gives 2147483700 in 64 bits, which is stored as
  // 2147483647.
  const int total = static_cast<int>(std::min<std::int64_t>(sum, std::numeric_limits<int>::max()));
  GameData::SetTotalMoney(total);
  // A total on screen (the menu's) shows the credit at once, not on its next opening.
  if (Engine* engine = Engine::current())
    for (CoinCount* count : engine->findAll<CoinCount>()) count->Refresh();
  log::debug("AddCoins: {} coins ({}, {}); total {}", coins, rewardDescName(rewardDescType), rewardTypeName(rewardType),
             total);
  // The entry keeps the full reward even when the cap cut the amount really added.
  credits_.push_back({coins, rewardDescType, rewardType, total});
  // The 65th credit drops the oldest, so the list stays at 64 entries.
  if (credits_.size() > kHistorySize) credits_.erase(credits_.begin());
  // These two types return only here, after the coins are stored and recorded; they skip just the
  // pop-up.
  if (rewardType == RewardType::WelcomeGift || rewardType == RewardType::WatchVideoAgain) return;
  if (CoinsAddedPopUp::instance) CoinsAddedPopUp::instance->Open(coins, rewardDescType);
  else log::warn("AddCoins: no coins-added pop-up in the run");
}

}  // namespace fp
