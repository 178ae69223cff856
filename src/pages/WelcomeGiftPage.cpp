/*
 * Holds the start-up at a gift page until it is closed, by a claim or directly. The amount shown
 * and the amount credited both come from the advert scheduler's WelcomeGiftReward, and Close hands
 * control back to that scheduler to load the first scene. Without a scheduler the page still opens
 * and closes, but the start-up goes no further from here.
 */
#include "pages/WelcomeGiftPage.h"

#include "pages/PolicyLinks.h"
#include "pages/PopUpSlideIn.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/log/Log.h"
#include "platform/os/Application.h"
#include "platform/os/Browser.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "promotion/AdManager.h"
#include "promotion/CallbacksController.h"

namespace fp {

WelcomeGiftPage* WelcomeGiftPage::instance = nullptr;

void WelcomeGiftPage::describe(ComponentType<WelcomeGiftPage>& t) {
  t.field("PopUp", &WelcomeGiftPage::PopUp)
      .field("ClaimBtn", &WelcomeGiftPage::ClaimBtn)
      .field("Desc", &WelcomeGiftPage::Desc)
      .field("RewardTxt", &WelcomeGiftPage::RewardTxt);
  t.method("Open", &WelcomeGiftPage::Open)
      .method("Close", &WelcomeGiftPage::Close)
      .method("claimBtnClick", &WelcomeGiftPage::claimBtnClick)
      .method("QuitApp", &WelcomeGiftPage::QuitApp)
      .method("PrivacyPolicy", &WelcomeGiftPage::PrivacyPolicy)
      .method("TermsOfUse", &WelcomeGiftPage::TermsOfUse);
}

void WelcomeGiftPage::onCreate() {
  instance = this;
  // The page has to outlive the scene load that Close sets off.
  gameObject().keepAcrossLoads();
  gameObject().setActive(false);
}

void WelcomeGiftPage::onDestroy() {
  if (instance == this) instance = nullptr;
}

void WelcomeGiftPage::Open() {
  gameObject().setActive(true);
  // A WelcomeGiftReward of 100 shows as "+100"; without a scheduler the text stays as it was.
  if (RewardTxt && AdManager::instance) RewardTxt->text = "+" + std::to_string(AdManager::instance->WelcomeGiftReward);
  slideInPopUp(PopUp);
}

void WelcomeGiftPage::Close() {
  gameObject().setActive(false);
  if (AdManager::instance) AdManager::instance->LoadFirstScene();
  else log::warn("welcome gift: no advert scheduler to go on with the start-up");
}

void WelcomeGiftPage::claimBtnClick() {
  // The coins are credited before Close, because closing starts the first scene. Without a
  // scheduler the amount is 0, and without a CallbacksController nothing is credited and a warning
  // is logged; the page closes either way.
  const int coins = AdManager::instance ? AdManager::instance->WelcomeGiftReward : 0;
  if (CallbacksController* c = CallbacksController::instance)
    c->AddCoins(coins, RewardDescType::WelcomeGift, RewardType::WelcomeGift);
  else
    log::warn("welcome gift: no coin crediting in the run; {} coins not credited", coins);
  // Disabled so that a second click cannot credit the gift again.
  if (Button* b = ClaimBtn ? ClaimBtn->getComponent<Button>() : nullptr) b->interactable = false;
  Close();
}

void WelcomeGiftPage::QuitApp() { Application::Quit(); }
void WelcomeGiftPage::PrivacyPolicy() { Browser::OpenURL(kPrivacyPolicyUrl); }
void WelcomeGiftPage::TermsOfUse() { Browser::OpenURL(kTermsOfUseUrl); }

}  // namespace fp
