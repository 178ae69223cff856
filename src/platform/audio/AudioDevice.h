#pragma once
// The sound device behind every player. It opens on first use; when there is no device (a
// machine without sound, SDL_AUDIODRIVER set to a driver that cannot open, a test that asks for
// silence) the game runs silent: clips still load their file names, players still count their
// plays, nothing is heard and nothing fails.

#include <functional>
#include <string>
#include <vector>

namespace fp {

class AudioDevice {
 public:
  // Opens the device if it is not open yet; true when sound can be heard. A failure is logged
  // once with the backend's reason and the device stays silent until close().
  static bool open();
  static void close();
  static bool isOpen();
  // Keeps the device shut for good (tests, --no-audio): open() returns false without trying.
  static void forceSilent(bool on);

  // The game's sound switch for effects: a one-shot player (not looping: the music loops) plays
  // only while the gate says yes; held back, a play does nothing and is not recorded. No gate
  // (the default, and an empty function) lets every play through.
  static void setEffectsGate(std::function<bool()> gate);
  static bool effectsAllowed();

  // Mixer channels: a player takes a free one per play.
  static constexpr int kChannels = 32;
};

// What was played, in order, by every player: object path and clip, for tests and --state.
struct PlayRecord {
  std::string source;  // path of the player's object
  std::string clip;
};

class AudioLog {
 public:
  static void record(PlayRecord r);
  static const std::vector<PlayRecord>& played();
  static void clear();
};

}  // namespace fp
