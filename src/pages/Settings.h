#pragma once
// The settings page: sound and music switches (a label and a knob that slides to x = 45 on,
// -45 off in 0.2 s) and the privacy-policy and terms-of-use links. The two stored keys are the
// whole state; each opening reads them again.

#include <string>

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
  std::string privacyPolicyUrl = "https://frostpin.example/privacy";
  std::string termsOfUseUrl = "https://frostpin.example/terms";

  static void describe(ComponentType<Settings>& t);

  void SoundBtn();
  void MusicBtn();
  void PrivacyPolicy();
  void TermsOfUse();

  void onActivate() override;
};

}  // namespace fp
