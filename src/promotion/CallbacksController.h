#pragma once
// Credits the promotion layer's coin rewards (welcome gift, rate, share, follow, watched videos)
// to the coin total and opens the coins-added pop-up for them. It lives on a kept object of the
// first scene; callers reach it through `instance`.
//
// The total saturates at the largest 32-bit count instead of wrapping round to a negative one; a
// negative reward is refused with a log line (nothing is credited, no pop-up).

#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "promotion/PromotionTypes.h"

namespace fp {

template <class T> class ComponentType;

class CallbacksController : public Component {
 public:
  static CallbacksController* instance;

  // What was credited in this run, oldest first (for --state and tests).
  struct Credit {
    int coins = 0;
    RewardDescType desc = RewardDescType::Other;
    RewardType type = RewardType::Coins;
    int total = 0;  // the coin total after the credit
  };
  static constexpr size_t kHistorySize = 64;

  static void describe(ComponentType<CallbacksController>& t);

  // Delivers the reward promised by AdManager::ShowRewardVideo: coins for a Coins promise.
  void VideoRewardCallback(bool isRewarded);
  // Adds `coins` to the total; opens the coins-added pop-up unless `rewardType` is WelcomeGift
  // or WatchVideoAgain.
  void AddCoins(int coins, RewardDescType rewardDescType, RewardType rewardType);

  const std::vector<Credit>& credits() const { return credits_; }

  void onCreate() override;
  void onDestroy() override;

 private:
  bool duplicate_ = false;
  std::vector<Credit> credits_;
};

std::string_view rewardTypeName(RewardType type);
std::string_view rewardDescName(RewardDescType type);

}  // namespace fp
