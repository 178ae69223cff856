#pragma once
// The coins-added pop-up: a thank-you line for the reason of a credit and "Your reward N Coins",
// on a panel that slides in from above; its close button grows in 2.5 s later, so the player
// reads it first. From the pop-up the player may watch another video for RewardToWatchAnotherVideo
// coins. It sits on a kept object of the first scene with a canvas above the game's pages, so it
// shows over whichever page credited the coins.

#include "platform/scene/Component.h"
#include "promotion/PromotionTypes.h"

namespace fp {

template <class T> class ComponentType;
class Text;

class CoinsAddedPopUp : public Component {
 public:
  static constexpr float kCloseButtonDelay = 2.5f;

  GameObject* PopUp = nullptr;
  GameObject* CloseBtn = nullptr;
  Text* Desc = nullptr;
  Text* RewardDesc = nullptr;

  static CoinsAddedPopUp* instance;

  static void describe(ComponentType<CoinsAddedPopUp>& t);

  void Open(int Coins, RewardDescType rewardType);
  void Close();
  void WatchVideoClick();

  void onCreate() override;
  void onDestroy() override;

 private:
  bool duplicate_ = false;
};

// The pop-up's thank-you line for a reason; WelcomeGift has none (the line keeps its text).
std::string_view thankYouLine(RewardDescType type);

}  // namespace fp
