/*
 * Counts how often the key and chest sounds play when a key level is won and chests are opened.
 * The sources are registered with an AudioManager before the level starts, and their playCount
 * then shows that an accepted action sounds once and an ignored one stays silent.
 */
#include <gtest/gtest.h>

#include "FlowFixture.h"
#include "core/GameData.h"
#include "platform/audio/AudioSource.h"
#include "core/AudioManager.h"

using namespace fp;
using fp::test::FlowGame;

namespace {

// One name serves both object and clip: "Key" gives sounds/Key.wav. The returned reference lets
// the test read the play count later.
AudioSource& addEffect(FlowGame& game, AudioManager& audio, const char* name) {
  auto& s = game.create(name).addComponent<AudioSource>();
  s.clip = std::string("sounds/") + name + ".wav";
  audio.effects.push_back(&s);
  return s;
}

// A key earned and a chest opened once made no sound.
TEST(FlowSounds, AKeyEarnedAndEachChestOpenedSoundOnce) {
  FlowGame game;
  auto& audio = game.create("AudioManager").addComponent<AudioManager>();
  AudioSource& key = addEffect(game, audio, "Key");
  AudioSource& chestOpen = addEffect(game, audio, "ChestOpen");
  GameManager& gm = game.startLevel(3);
  LevelManager::_instance->isKeyLevel = true;
  gm.LevelComplete();
  // The win is decided at the end of its frame, so the count is read only after one has run.
  game.frames(1);
  EXPECT_EQ(key.playCount(), 1);
  gm.LevelComplete();  // ignored: the level is already won
  game.frames(1);
  EXPECT_EQ(key.playCount(), 1);

  GameObject& panel = game.create("ChestPanel");
  panel.setActive(false);
  auto& box = panel.addComponent<ChestBox>();
  for (int i = 0; i < 3; ++i) {
    GameObject& holder = panel.createChild("Holder" + std::to_string(i));
    GameObject& chest = holder.createChild("Chest");
    chest.addComponent<Button>();
    for (int part = 1; part <= 4; ++part) {
      GameObject& o = holder.createChild("Part" + std::to_string(part));
      if (part == 3) o.addComponent<Text>();
    }
    box.boxes.push_back(&chest);
    box.keys.push_back(&panel.createChild("Key" + std::to_string(i)));
  }
  panel.setActive(true);
  box.SetIndx(0);
  box.CheckBoxOfIndx();
  EXPECT_EQ(chestOpen.playCount(), 1);
  box.SetIndx(1);
  box.CheckBoxOfIndx();  // within 2.5 s of the last press: refused, silent
  EXPECT_EQ(chestOpen.playCount(), 1);
  game.run(2.6f + GameManager::kBeatSeconds);  // the win's slow-motion beat holds game time back
  // Chest 1 is still selected from the refused press, so the index needs no second setting.
  box.CheckBoxOfIndx();
  EXPECT_EQ(chestOpen.playCount(), 2);
}

}  // namespace
