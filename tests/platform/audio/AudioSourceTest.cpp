#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "TestGame.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioSource.h"
#include "platform/os/Assets.h"

namespace fp::test {
namespace {

// The shipped click, played on whatever device the run has (dummy in CI, or none at all).
class AudioTest : public ::testing::TestWithParam<bool> {
 protected:
  AudioTest() {
    Assets::setRoot(FP_ASSETS_DIR);
    AudioDevice::forceSilent(GetParam());
    AudioLog::clear();
  }
  // Undoes the forced silence and closes the device, so the next test does not inherit either.
  ~AudioTest() override {
    AudioDevice::forceSilent(false);
    AudioDevice::close();
  }
  AudioSource& source(const std::string& name, const std::string& clip) {
    auto& s = game.create(name).addComponent<AudioSource>();
    s.clip = clip;
    return s;
  }
  TestGame game;
};

TEST_P(AudioTest, PlaysAreCountedAndLoggedPerSource) {
  AudioSource& click = source("Click", "sounds/click.wav");
  AudioSource& star = source("Star", "sounds/star.wav");
  click.Play();
  star.Play();
  click.Play();
  // Counts are kept per source, while the log below holds all three plays in call order, with Star
  // at index 1.
  EXPECT_EQ(click.playCount(), 2);
  EXPECT_EQ(star.playCount(), 1);
  EXPECT_EQ(click.lastPlayedClip(), "sounds/click.wav");
  ASSERT_EQ(AudioLog::played().size(), 3u);
  EXPECT_EQ(AudioLog::played()[1].source, "Star");
  EXPECT_EQ(AudioLog::played()[1].clip, "sounds/star.wav");
  game.frames(2);
  click.Stop();
  EXPECT_FALSE(click.isPlaying());
}

TEST_P(AudioTest, LoopingMusicPlaysOnAwakeAndStopsWhenHidden) {
  game.log.clear();
  GameObject& o = game.create("Music");
  // Inactive before the component is added, so playOnAwake takes effect once the clip and flags
  // are set, not on a half-filled source.
  o.setActive(false);
  auto& music = o.addComponent<AudioSource>();
  music.clip = "sounds/music.ogg";
  music.loop = true;
  music.playOnAwake = true;
  EXPECT_EQ(music.playCount(), 0);
  o.setActive(true);
  EXPECT_EQ(music.playCount(), 1);
  game.run(0.5f);
  // With no open device nothing can be playing, so the expected value follows the device and the
  // line holds in both runs.
  EXPECT_EQ(music.isPlaying(), AudioDevice::isOpen());
  music.volume = 0;  // the settings page silences it this way
  game.frames(1);
  o.setActive(false);
  EXPECT_FALSE(music.isPlaying());
}

// The music decodes on a worker: frames go on meanwhile, and it sounds once the samples are in.
// Its clip outlives its player, so the next scene's music starts in the play itself.
TEST_P(AudioTest, MusicDecodesOffTheFrameAndStaysDecodedForTheNextPlayer) {
  auto playMusic = [&](const char* name) -> AudioSource& {
    AudioSource& m = source(name, "sounds/music.ogg");
    m.loop = true;
    m.Play();
    return m;
  };
  AudioSource& first = playMusic("Menu/Music");
  EXPECT_EQ(first.isPlaying(), AudioDevice::isOpen());
  for (int i = 0; i < 500 && first.channel() < 0 && AudioDevice::isOpen(); ++i) {
    game.frames(1);
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_EQ(first.channel() >= 0, AudioDevice::isOpen());
  EXPECT_EQ(first.isPlaying(), AudioDevice::isOpen());
  destroy(&first.gameObject());
  game.frames(1);
  AudioSource& next = playMusic("InGame/Music");
  EXPECT_EQ(next.channel() >= 0, AudioDevice::isOpen());
  EXPECT_EQ(AudioLog::played().size(), 2u);
}

// The device may close while the music is still decoding (the game quits during a load).
TEST_P(AudioTest, DeviceClosingDuringADecodeStopsTheMusic) {
  AudioDevice::close();  // nothing decoded from an earlier test
  AudioSource& m = source("Music", "sounds/music.ogg");
  m.loop = true;
  m.Play();
  AudioDevice::close();
  EXPECT_FALSE(m.isPlaying());
  game.frames(2);
  EXPECT_FALSE(m.isPlaying());
  EXPECT_EQ(m.channel(), -1);
  EXPECT_EQ(m.playCount(), 1);
}

TEST_P(AudioTest, MissingClipIsLoggedAndHarmless) {
  AudioSource& s = source("Broken", "sounds/nope.wav");
  s.Play();
  s.Play();
  // A play is counted when it is asked for, even if the clip cannot be found; an empty clip name
  // counts too.
  EXPECT_EQ(s.playCount(), 2);
  EXPECT_FALSE(s.isPlaying());
  EXPECT_TRUE(game.log.contains("sounds/nope.wav"));
  AudioSource& none = source("Empty", "");
  none.Play();
  EXPECT_EQ(none.playCount(), 1);
}

INSTANTIATE_TEST_SUITE_P(Device, AudioTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Silent" : "Default"; });

TEST(AudioDevice, NoDeviceMeansSilentNotBroken) {
  // A driver that does not exist: opening fails, is logged, and playing still works.
  const char* before = std::getenv("SDL_AUDIODRIVER");
  // Copied into a string because the pointer from getenv may no longer be valid after setenv
  // changes the variable.
  const std::string saved = before ? before : "";
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  // An already open device would keep its old driver, so it is closed to make open() try the new
  // name.
  AudioDevice::close();
  TestGame game;
  EXPECT_FALSE(AudioDevice::open());
  EXPECT_TRUE(game.log.contains("running silent"));
  auto& s = game.create("S").addComponent<AudioSource>();
  s.clip = "sounds/click.wav";
  s.Play();
  game.frames(3);
  EXPECT_EQ(s.playCount(), 1);
  EXPECT_FALSE(s.isPlaying());
  // A variable that was unset is removed again, not left as an empty string.
  if (before)
    setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
  else
    unsetenv("SDL_AUDIODRIVER");
  AudioDevice::close();
}

TEST(AudioClip, CacheGivesOneClipPerName) {
  Assets::setRoot(FP_ASSETS_DIR);
  auto a = AudioClip::load("sounds/click.wav");
  auto b = AudioClip::load("sounds/click.wav");
  // Compares the handles themselves: the second load must give the same clip object, not an equal
  // copy.
  EXPECT_EQ(a, b);
  EXPECT_TRUE(a->exists());
  log::LogCapture cap;
  // A missing file still gives a clip object that can be asked exists(), and its name goes to the
  // log.
  EXPECT_FALSE(AudioClip::load("sounds/absent.ogg")->exists());
  EXPECT_TRUE(cap.contains("sounds/absent.ogg"));
}

}  // namespace
}  // namespace fp::test
