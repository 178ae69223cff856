/*
 * Runs the rating dialogue on one page that is kept for the run and stays inactive between
 * openings. Open clears the last visit, StarClick lights the stars and offers one of two answer
 * buttons, and the handler of that button stores the answer, raises the static event and hides the
 * page.
 */
#include "pages/RatePage.h"

#include "core/PrefKeys.h"
#include "core/FirebaseManager.h"
#include "pages/PopUpSlideIn.h"
#include "platform/ads/Toast.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/log/Log.h"
#include "platform/net/Address.h"
#include "platform/os/Application.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/RunSingleton.h"
#include "platform/scene/SceneUtil.h"
#include "platform/ui/Text.h"
#include "promotion/AdManager.h"

namespace fp {

RatePage* RatePage::instance = nullptr;
UiEvent<> RatePage::RateSuccessCallBack;

void RatePage::describe(ComponentType<RatePage>& t) {
  t.field("PopUp", &RatePage::PopUp)
      .field("FillStars", &RatePage::FillStars)
      .field("RateBtn", &RatePage::RateBtn)
      .field("ThankYouBtn", &RatePage::ThankYouBtn)
      .field("Desc", &RatePage::Desc);
  t.method("Open", &RatePage::Open)
      .method("Close", &RatePage::Close)
      .method("StarClick", &RatePage::StarClick)
      .method("ThankYouClick", &RatePage::ThankYouClick)
      .method("RateClick", &RatePage::RateClick);
}

// The splash scene's page lasts for the run; one a later scene brings again goes.
void RatePage::onCreate() {
  if (!keepFirstForTheRun(*this, instance)) return;
  gameObject().setActive(false);
}

void RatePage::onDestroy() {
  // A duplicate page being destroyed must not clear the pointer to the one that stays.
  if (instance == this) instance = nullptr;
}

void RatePage::Open() {
  gameObject().setActive(true);
  // The page object is reused, so the stars and answer buttons of the previous visit are put away
  // before a new choice.
  hideAll(FillStars);
  hide(ThankYouBtn);
  hide(RateBtn);
  // An empty RateDesc leaves the text already on the page.
  if (AdManager* ad = AdManager::instance; ad && !ad->RateDesc.empty() && Desc) Desc->text = ad->RateDesc;
  slideInPopUp(PopUp);
}

void RatePage::Close() { gameObject().setActive(false); }

void RatePage::StarClick(int StarCount) {
  hide(RateBtn);
  hide(ThankYouBtn);
  // Stars above the choice go out too, so a lower second choice does not leave the first lit.
  for (size_t i = 0; i < FillStars.size(); ++i) setShown(FillStars[i], static_cast<int>(i) < StarCount);
  // A choice of 3 lights indices 0 to 2 and shows the thank-you button; a choice of 4 lights 0 to
  // 3 and shows the store button.
  const bool toStore = StarCount > 3;
  show(toStore ? RateBtn : ThankYouBtn);
  if (FirebaseManager::instance) FirebaseManager::instance->RatePopup(toStore);
}

void RatePage::ThankYouClick() {
  // Stored before the event is raised, so a subscriber that reads the flag already finds "true".
  Prefs::current().setString(prefkeys::IsRated, "true");
  RateSuccessCallBack.invoke();
  Close();
}

void RatePage::RateClick() {
  if (!net::openAddress(net::storeAddress(Application::identifier()), "the game's store page")) {
    log::warn("rate page: the store page did not open; nothing stored, no reward");
    std::string msg = "Could not open the store. Please try again later.";
    if (AdManager::instance) AdManager::instance->ShowToast(std::move(msg));
    else Toast::show(std::move(msg));
    return;
  }
  Prefs::current().setString(prefkeys::IsRated, "true");
  // The sequence is started on the advert manager, not on this page, which Close deactivates a
  // moment later.
  if (AdManager* ad = AdManager::instance; ad && ad->RateCoins > 0)
    ad->startSequence(ad->AddCoinsWithDelay(2.0f, ad->RateCoins, RewardDescType::Rating));
  RateSuccessCallBack.invoke();
  Close();
}

}  // namespace fp
