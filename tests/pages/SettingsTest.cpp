/*
 * Checks that the settings page shows and applies the stored sound and music switches, where 0
 * means on and 1 means off. build() makes an audio manager with a music source and a closed page;
 * a test sets the stored switches, opens the page by activating it and may tap the switches.
 * Labels and volume are checked right after opening, but knob positions only after a short run,
 * because the knobs slide. The stored values live in GameData, so a test can change them while the
 * page is closed.
 */
#include <gtest/gtest.h>

#include "TestGame.h"
#include "core/GameData.h"
#include "pages/Settings.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/Text.h"
#include "core/AudioManager.h"

using fp::GameData;
using fp::GameObject;
using fp::test::TestGame;

namespace {

// Both pointers refer to objects in the TestGame given to build(), so they must not be used after
// it is gone.
struct SettingsPage {
  fp::Settings* settings;
  fp::AudioSource* music;
};

SettingsPage build(TestGame& game) {
  auto& audio = game.create("AudioManager").addComponent<fp::AudioManager>();
  audio.playBg = &game.create("Music").addComponent<fp::AudioSource>();
  GameObject& page = game.create("SettingsPage");
  // Closed before the component is added, so the page first opens when a test activates it, with
  // labels, knobs and audio in place.
  page.setActive(false);
  auto& s = page.addComponent<fp::Settings>();
  s.soundTxt = &page.createChild("SoundLabel").addComponent<fp::Text>();
  s.musicTxt = &page.createChild("MusicLabel").addComponent<fp::Text>();
  s.soundDot = &page.createChild("SoundKnob");
  s.musicDot = &page.createChild("MusicKnob");
  game.frames(1);
  return {&s, audio.playBg};
}

// Nothing is stored here, so the switches read 0, which is on, and both knobs belong at +45.
TEST(Settings, FreshInstallOpensWithBothKnobsOn) {
  TestGame game;
  auto p = build(game);
  p.settings->gameObject().setActive(true);
  game.run(0.25f);
  EXPECT_FLOAT_EQ(p.settings->soundDot->transform().localPosition().x, 45.0f);
  EXPECT_FLOAT_EQ(p.settings->musicDot->transform().localPosition().x, 45.0f);
}

TEST(Settings, TwoTapsOnEachSwitchPutEverythingBack) {
  TestGame game;
  auto p = build(game);
  p.settings->gameObject().setActive(true);
  game.run(0.25f);
  p.settings->SoundBtn();
  // The first pair of taps takes the stored values from 0 to 1: labels say OFF, the music knob
  // goes to -45 and the music volume to 0. The second pair must undo all of that.
  p.settings->MusicBtn();
  game.run(0.25f);
  EXPECT_EQ(GameData::GetSoundKey(), 1);
  EXPECT_EQ(GameData::GetMusicKey(), 1);
  EXPECT_EQ(p.settings->soundTxt->text, "SOUND OFF");
  EXPECT_EQ(p.settings->musicTxt->text, "MUSIC OFF");
  EXPECT_FLOAT_EQ(p.settings->musicDot->transform().localPosition().x, -45.0f);
  EXPECT_FLOAT_EQ(p.music->volume, 0.0f);
  p.settings->SoundBtn();
  p.settings->MusicBtn();
  game.run(0.25f);
  EXPECT_EQ(GameData::GetSoundKey(), 0);
  EXPECT_EQ(GameData::GetMusicKey(), 0);
  EXPECT_EQ(p.settings->soundTxt->text, "SOUND ON");
  EXPECT_EQ(p.settings->musicTxt->text, "MUSIC ON");
  EXPECT_FLOAT_EQ(p.settings->soundDot->transform().localPosition().x, 45.0f);
  EXPECT_FLOAT_EQ(p.music->volume, 1.0f);
}

TEST(Settings, OpeningWithMusicOffSilencesItAgain) {
  TestGame game;
  GameData::SetMusicKey(1);
  auto p = build(game);
  // Turned up by hand so that the 0 below can only come from opening the page, not from the
  // start-up.
  p.music->volume = 1.0f;
  p.settings->gameObject().setActive(true);
  EXPECT_FLOAT_EQ(p.music->volume, 0.0f);
  EXPECT_TRUE(game.log.contains("mute"));
}

// Once the labels kept the page layout's "SOUND ON" / "MUSIC ON" after a restart with both off.
TEST(Settings, LabelsFollowTheStoredSwitchesOnEveryOpening) {
  TestGame game;
  GameData::SetSoundKey(1);
  GameData::SetMusicKey(1);
  auto p = build(game);
  // Puts the wrong text in on purpose. Opening must overwrite it from the stored values, and
  // within the activation itself, as no frame runs before the check.
  p.settings->soundTxt->text = "SOUND ON";
  p.settings->musicTxt->text = "MUSIC ON";
  p.settings->gameObject().setActive(true);
  EXPECT_EQ(p.settings->soundTxt->text, "SOUND OFF");
  EXPECT_EQ(p.settings->musicTxt->text, "MUSIC OFF");

  p.settings->gameObject().setActive(false);
  // Changed behind the closed page's back, so the second opening must read the value afresh; music
  // stays at 1 and keeps its OFF label.
  GameData::SetSoundKey(0);  // switched elsewhere (the other scene's page)
  p.settings->gameObject().setActive(true);
  EXPECT_EQ(p.settings->soundTxt->text, "SOUND ON");
  EXPECT_EQ(p.settings->musicTxt->text, "MUSIC OFF");
}

}  // namespace
