/*
 * Checks that effects are found by name and played through the scene's manager, and that the sound
 * switch silences effects while music goes on. Each test builds a small scene, clears the shared
 * AudioLog, then compares what the log and each player's own count recorded.
 */
#include <gtest/gtest.h>

#include "TestGame.h"
#include "core/GameData.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioSource.h"
#include "core/AudioManager.h"

using namespace fp;
using fp::test::TestGame;

namespace {

struct Sounds {
  AudioManager* manager;
  AudioSource* freeze;
  AudioSource* click;  // a button's player, not one of the manager's effects
  AudioSource* music;
};

// Click is left out of the manager's effects on purpose, so the switch can be tested on a player
// that PlayEffect never reaches. The closing frame lets the manager start before it is used.
Sounds build(TestGame& game) {
  auto& manager = game.create("AudioManager").addComponent<AudioManager>();
  GameObject& sounds = game.create("Sounds");
  auto player = [&](const char* name, const char* clip) {
    auto& s = game.create(name, &sounds).addComponent<AudioSource>();
    s.clip = clip;
    return &s;
  };
  AudioSource* freeze = player("Freeze", "sounds/freeze.wav");
  manager.effects = {player("PinSlide", "sounds/pin_slide.wav"), freeze};
  AudioSource* music = player("Music", "sounds/music.ogg");
  music->loop = true;
  manager.playBg = music;
  Sounds s{&manager, freeze, player("Click", "sounds/click.wav"), music};
  game.frames(1);
  return s;
}

TEST(AudioManager, PlaysAnEffectByNameAndSaysWhenTheSceneHasNone) {
  TestGame game;
  Sounds s = build(game);
  AudioLog::clear();
  AudioManager::PlayEffect(sfx::freeze);
  ASSERT_EQ(AudioLog::played().size(), 1u);
  EXPECT_EQ(AudioLog::played()[0].source, "Sounds/Freeze");
  EXPECT_EQ(s.freeze->playCount(), 1);

  // An unknown name adds nothing to the log of plays but leaves a message.
  AudioManager::PlayEffect(sfx::blast);
  EXPECT_EQ(AudioLog::played().size(), 1u);
  EXPECT_TRUE(game.log.contains("no effect 'Blast'"));

  game.engine().destroy(s.manager->gameObject());
  // The frame lets the destruction take effect before the next call.
  game.frames(1);
  AudioManager::PlayEffect(sfx::freeze);  // no manager: silent, and nothing breaks
  EXPECT_EQ(s.freeze->playCount(), 1);
}

TEST(AudioManager, TheSoundSwitchSilencesEveryEffectButNotTheMusic) {
  TestGame game;
  Sounds s = build(game);
  // The key is reversed: 1 means sound off, 0 means on.
  GameData::SetSoundKey(1);
  AudioLog::clear();
  AudioManager::PlayEffect(sfx::freeze);
  s.click->Play();
  s.music->Play();
  EXPECT_EQ(s.freeze->playCount(), 0);
  EXPECT_EQ(s.click->playCount(), 0);
  EXPECT_EQ(s.music->playCount(), 1);
  ASSERT_EQ(AudioLog::played().size(), 1u) << "only the music is recorded";

  GameData::SetSoundKey(0);  // switched back on: effects play at once
  AudioManager::PlayEffect(sfx::freeze);
  s.click->Play();
  EXPECT_EQ(s.freeze->playCount(), 1);
  EXPECT_EQ(s.click->playCount(), 1);
}

}  // namespace
