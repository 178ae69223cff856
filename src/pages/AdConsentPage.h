#pragma once
// The first-run question about personalised adverts: asked before the first advert shows (it
// opens on its first frame while no answer is stored, above the welcome gift), answered with two
// equal buttons. The answer is stored through AdmobAds (both "UserConsent" and "CcpaConsent")
// and passed to the advert networks; the settings page changes it later.

#include "platform/scene/Component.h"

namespace fp {

template <class T> class ComponentType;

class AdConsentPage : public Component {
 public:
  static AdConsentPage* instance;

  GameObject* PopUp = nullptr;

  static void describe(ComponentType<AdConsentPage>& t);

  void Open();
  void AcceptClick();
  void DeclineClick();

  void onCreate() override;
  void onDestroy() override;
  void onFirstFrame() override;

 private:
  void answer(bool accept);
};

// The stored answer applied to the networks, for the settings page: true when personalised
// adverts are allowed. Without an advert wrapper in the run the value is stored all the same.
bool personalisedAdsAllowed();
void setPersonalisedAds(bool allowed);

}  // namespace fp
