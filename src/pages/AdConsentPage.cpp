/*
 * Asks for consent to personalised adverts and records the answer. Both buttons run through
 * answer, which hands the choice to setPersonalisedAds and then hides the page; the two free
 * functions read and change the same stored value without needing the page.
 */
#include "pages/AdConsentPage.h"

#include "core/PrefKeys.h"
#include "pages/PopUpSlideIn.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/log/Log.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/GameObject.h"
#include "promotion/AdmobAds.h"

namespace fp {

AdConsentPage* AdConsentPage::instance = nullptr;

// No stored answer counts as a refusal.
bool personalisedAdsAllowed() {
  return Prefs::current().getInt(prefkeys::UserConsent, 0) == static_cast<int>(UserConsent::Accept);
}

// With AdmobAds in the run the choice goes through it and the function returns; the direct writes
// below cover a run without it. Both keys get the same value.
void setPersonalisedAds(bool allowed) {
  log::debug("personalised adverts {}", allowed ? "allowed" : "refused");
  if (AdmobAds* ads = AdmobAds::instance) {
    ads->SetUserConsent(allowed);
    ads->SetCCPAConsent(allowed);
    return;
  }
  const int v = static_cast<int>(allowed ? UserConsent::Accept : UserConsent::Deny);
  Prefs::current().setInt(prefkeys::UserConsent, v);
  Prefs::current().setInt(prefkeys::CcpaConsent, v);
}

void AdConsentPage::describe(ComponentType<AdConsentPage>& t) {
  t.field("PopUp", &AdConsentPage::PopUp);
  t.method("Open", &AdConsentPage::Open)
      .method("AcceptClick", &AdConsentPage::AcceptClick)
      .method("DeclineClick", &AdConsentPage::DeclineClick);
}

void AdConsentPage::onCreate() {
  instance = this;
  gameObject().keepAcrossLoads();
}

void AdConsentPage::onDestroy() {
  if (instance == this) instance = nullptr;
}

// The page starts shown in its scene so that this hook runs; it hides itself once answered.
void AdConsentPage::onFirstFrame() {
  // The default 0 stands for no answer, so neither Accept nor Deny may have that value, or the
  // question would not open on a first run.
  const int stored = Prefs::current().getInt(prefkeys::UserConsent, 0);
  if (stored == static_cast<int>(UserConsent::Accept) || stored == static_cast<int>(UserConsent::Deny)) {
    gameObject().setActive(false);
    return;
  }
  Open();
}

void AdConsentPage::Open() {
  gameObject().setActive(true);
  slideInPopUp(PopUp);
}

void AdConsentPage::AcceptClick() { answer(true); }
void AdConsentPage::DeclineClick() { answer(false); }

void AdConsentPage::answer(bool accept) {
  setPersonalisedAds(accept);
  gameObject().setActive(false);
}

}  // namespace fp
