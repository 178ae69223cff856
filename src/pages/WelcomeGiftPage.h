#pragma once
// The welcome gift: greets a new player once, on the first run, with a coin gift. The start-up
// waits on it: claiming credits the coins at once (no coins pop-up) and closing goes on to the
// menu. "IsGotWelcomeGift" is stored before the page opens, so a player who quits here is not
// offered the gift again.

#include "platform/scene/Component.h"

namespace fp {

class Text;
template <class T> class ComponentType;

class WelcomeGiftPage : public Component {
 public:
  static WelcomeGiftPage* instance;

  GameObject* PopUp = nullptr;
  GameObject* ClaimBtn = nullptr;  // holds the claim Button
  Text* Desc = nullptr;            // the layout's text; never changed by code
  Text* RewardTxt = nullptr;       // shows the gift's amount, "+N"

  static void describe(ComponentType<WelcomeGiftPage>& t);

  void Open();
  // Hides the page and continues the start-up.
  void Close();
  void claimBtnClick();
  void QuitApp();
  void PrivacyPolicy();
  void TermsOfUse();

  void onCreate() override;
  void onDestroy() override;
};

}  // namespace fp
