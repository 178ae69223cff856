/*
 * Shows the share invitation on one page kept for the run. Open sets the text, slides the panel in
 * and restarts the late growth of the close button; ShareClick stores the flag, hands sharing and
 * coins to the advert manager, then closes the page.
 */
#include "pages/SharePage.h"

#include "core/PrefKeys.h"
#include "pages/PopUpSlideIn.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/RunSingleton.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Text.h"
#include "promotion/AdManager.h"

namespace fp {

SharePage* SharePage::instance = nullptr;

void SharePage::describe(ComponentType<SharePage>& t) {
  t.field("PopUp", &SharePage::PopUp).field("CloseBtn", &SharePage::CloseBtn).field("Desc", &SharePage::Desc);
  t.method("Open", &SharePage::Open).method("Close", &SharePage::Close).method("ShareClick", &SharePage::ShareClick);
}

// The splash scene's page lasts for the run; one a later scene brings again goes.
void SharePage::onCreate() {
  if (!keepFirstForTheRun(*this, instance)) return;
  gameObject().setActive(false);
}

void SharePage::onDestroy() {
  // A duplicate being destroyed leaves the pointer to the kept page alone.
  if (instance == this) instance = nullptr;
}

void SharePage::Open() {
  gameObject().setActive(true);
  if (AdManager* ad = AdManager::instance; ad && !ad->ShareDesc.empty() && Desc) Desc->text = ad->ShareDesc;
  slideInPopUp(PopUp);
  if (CloseBtn) {
    if (!closeBtnScale_) closeBtnScale_ = CloseBtn->transform().localScale();
    // The order matters: scaleFrom grows the button to the scale it has at the call, so a leftover
    // tween is stopped and the full scale put back first.
    Tween::stop(*CloseBtn, TweenKind::scale);
    CloseBtn->transform().setLocalScale(*closeBtnScale_);
    Tween::scaleFrom(*CloseBtn, {.x = 0, .y = 0, .time = 0.5f, .delay = 2.5f, .easetype = EaseType::spring});
  }
}

void SharePage::Close() { gameObject().setActive(false); }

void SharePage::ShareClick() {
  // Neither the flag nor the coins wait for a result from the share call.
  Prefs::current().setString(prefkeys::IsFBShared, "true");
  if (AdManager* ad = AdManager::instance) {
    ad->FacebookShare(0);
    if (ad->ShareCoins > 0) ad->startSequence(ad->AddCoinsWithDelay(2.0f, ad->ShareCoins, RewardDescType::Sharing));
  }
  Close();
}

}  // namespace fp
