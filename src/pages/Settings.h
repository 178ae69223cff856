#pragma once
// The settings page: sound, music and personalised-advert switches (a label and a knob that
// slides to x = 45 on, -45 off in 0.2 s) and the privacy-policy and terms-of-use links. The
// stored keys are the whole state; each opening reads them again.

#include <string>

#include "pages/PolicyLinks.h"
#include "platform/scene/Component.h"

namespace fp {

class Text;
template <class T> class ComponentType;

class Settings : public Component {
 public:
  Text* soundTxt = nullptr;
  Text* musicTxt = nullptr;
  GameObject* soundDot = nullptr;
  GameObject* musicDot = nullptr;
  // The answer to the personalised-advert question (AdConsentPage); unset reads as off.
  Text* adsTxt = nullptr;
  GameObject* adsDot = nullptr;
  std::string privacyPolicyUrl{kPrivacyPolicyUrl};
  std::string termsOfUseUrl{kTermsOfUseUrl};

  static void describe(ComponentType<Settings>& t);

  void SoundBtn();
  void MusicBtn();
  void AdsBtn();
  void PrivacyPolicy();
  void TermsOfUse();

  void onActivate() override;
};

}  // namespace fp
