/*
 * Shows and flips three stored switches: sound, music and personalised adverts. onActivate reads
 * the stored values and brings labels, knobs and the music volume into line with them; each button
 * handler then writes the new value and updates its own controls. The sound and music keys are
 * inverted: zero means on, anything else means off.
 */
#include "pages/Settings.h"

#include "core/GameData.h"
#include "pages/AdConsentPage.h"
#include "platform/audio/AudioSource.h"
#include "platform/data/ComponentType.h"
#include "platform/log/Log.h"
#include "platform/net/Address.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Text.h"
#include "core/AudioManager.h"

namespace fp {
namespace {

constexpr float kOn = 45.0f;
constexpr float kOff = -45.0f;

// An unset knob is skipped, so a layout may leave one out. The target x is local to the knob's
// parent, which keeps it right wherever the page sits on screen.
void slide(GameObject* knob, float x) {
  if (!knob) return;
  TweenArgs a;
  a.x = x;
  a.time = 0.2f;
  a.isLocal = true;
  Tween::moveTo(*knob, a);
}

// Null without an audio manager or when its playBg is unset; callers test the result before
// touching the volume.
AudioSource* music() { return AudioManager::_instance ? AudioManager::_instance->playBg : nullptr; }

}  // namespace

void Settings::describe(ComponentType<Settings>& t) {
  t.field("soundTxt", &Settings::soundTxt)
      .field("musicTxt", &Settings::musicTxt)
      .field("soundDot", &Settings::soundDot)
      .field("musicDot", &Settings::musicDot)
      .field("adsTxt", &Settings::adsTxt)
      .field("adsDot", &Settings::adsDot)
      .field("privacyPolicyUrl", &Settings::privacyPolicyUrl)
      .field("termsOfUseUrl", &Settings::termsOfUseUrl);
  t.method("SoundBtn", &Settings::SoundBtn)
      .method("MusicBtn", &Settings::MusicBtn)
      .method("AdsBtn", &Settings::AdsBtn)
      .method("PrivacyPolicy", &Settings::PrivacyPolicy)
      .method("TermsOfUse", &Settings::TermsOfUse);
}

void Settings::onActivate() {
  // The volume is set here as well as in MusicBtn, so the source agrees with the stored key even
  // when nobody presses the switch.
  if (GameData::GetMusicKey() != 0) {
    log::debug("mute");
    if (AudioSource* bg = music()) bg->volume = 0.0f;
    slide(musicDot, kOff);
  } else {
    log::debug("UN MUTE");
    if (AudioSource* bg = music()) bg->volume = 1.0f;
    slide(musicDot, kOn);
  }
  if (GameData::GetSoundKey() != 0) {
    log::debug("mute");
    slide(soundDot, kOff);
  } else {
    log::debug("UN MUTE");
    slide(soundDot, kOn);
  }
  // The labels follow the stored switches, so a restart with sound off never reads "SOUND ON".
  if (soundTxt) soundTxt->text = GameData::GetSoundKey() != 0 ? "SOUND OFF" : "SOUND ON";
  if (musicTxt) musicTxt->text = GameData::GetMusicKey() != 0 ? "MUSIC OFF" : "MUSIC ON";
  // The sense is the opposite of the two keys above: true means on.
  const bool personalised = personalisedAdsAllowed();
  if (adsTxt) adsTxt->text = personalised ? "PERSONAL ADS ON" : "PERSONAL ADS OFF";
  slide(adsDot, personalised ? kOn : kOff);
}

void Settings::SoundBtn() {
  // Only the key, label and knob change here; unlike the music switch, this one adjusts no audio
  // source.
  if (GameData::GetSoundKey() != 0) {
    log::debug("un mute");
    GameData::SetSoundKey(0);
    if (soundTxt) soundTxt->text = "SOUND ON";
    slide(soundDot, kOn);
  } else {
    log::debug("Mute");
    GameData::SetSoundKey(1);
    if (soundTxt) soundTxt->text = "SOUND OFF";
    slide(soundDot, kOff);
  }
}

void Settings::MusicBtn() {
  // Read before the key is overwritten, because everything below depends on the old value. With a
  // stored key of 1, wasOff is true: the key becomes 0, the label "MUSIC ON", the knob goes to 45
  // and the volume to 1.
  const bool wasOff = GameData::GetMusicKey() != 0;
  log::debug("{}", wasOff ? "un mute" : "Mute");
  GameData::SetMusicKey(wasOff ? 0 : 1);
  if (musicTxt) musicTxt->text = wasOff ? "MUSIC ON" : "MUSIC OFF";
  slide(musicDot, wasOff ? kOn : kOff);
  if (AudioSource* bg = music()) bg->volume = wasOff ? 1.0f : 0.0f;
}

void Settings::AdsBtn() {
  const bool personalised = !personalisedAdsAllowed();
  setPersonalisedAds(personalised);
  if (adsTxt) adsTxt->text = personalised ? "PERSONAL ADS ON" : "PERSONAL ADS OFF";
  slide(adsDot, personalised ? kOn : kOff);
}

// The addresses come from the scene file: opened by the same rules as any other.
void Settings::PrivacyPolicy() { net::openAddress(privacyPolicyUrl, "the privacy policy"); }
void Settings::TermsOfUse() { net::openAddress(termsOfUseUrl, "the terms of use"); }

}  // namespace fp
