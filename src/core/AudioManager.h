#pragma once
// The scene's sounds: the character's gasp, scream and laugh, the background music, whose
// volume follows the music setting ("musicKey" 0 = on), and the effects of the player's actions
// and their outcomes, played by name. The sound switch ("soundKey" 0 = on) governs every effect
// of the game, buttons and stars included: AudioManager installs it as the audio device's
// effects gate when it is created.

#include <string_view>
#include <vector>

#include "platform/scene/Component.h"

namespace fp {

class AudioSource;
template <class T> class ComponentType;

// The effect names: the object names of the players in AudioManager's `effects`.
namespace sfx {
inline constexpr std::string_view pinSlide = "PinSlide";
inline constexpr std::string_view pinBlocked = "PinBlocked";
inline constexpr std::string_view gate = "Gate";
inline constexpr std::string_view valve = "Valve";
inline constexpr std::string_view toggle = "Switch";
inline constexpr std::string_view lever = "Lever";
inline constexpr std::string_view toolPick = "ToolPick";
inline constexpr std::string_view boulder = "Boulder";
inline constexpr std::string_view pour = "Pour";
inline constexpr std::string_view freeze = "Freeze";
inline constexpr std::string_view shock = "Shock";
inline constexpr std::string_view blast = "Blast";
inline constexpr std::string_view chestOpen = "ChestOpen";
inline constexpr std::string_view key = "Key";
inline constexpr std::string_view sizzle = "Sizzle";  // liquids meeting lava turn to stone
inline constexpr std::string_view toolClank = "ToolClank";    // a wrong hammer bounces off
inline constexpr std::string_view toolScrape = "ToolScrape";  // a wrong shovel scrapes
}  // namespace sfx

class AudioManager : public Component {
 public:
  static AudioManager* _instance;
  AudioSource* gaspSound = nullptr;
  AudioSource* screamSound = nullptr;
  AudioSource* laughSound = nullptr;
  AudioSource* playBg = nullptr;       // optional
  std::vector<AudioSource*> effects;   // found by their object's name (sfx::)

  static void describe(ComponentType<AudioManager>& t);

  // Plays the effect of that name from the start. Silent when no AudioManager is running, when
  // the scene has no effect of that name (a debug line) or when the sound switch is off.
  static void PlayEffect(std::string_view name);
  // Makes the sound switch the audio device's effects gate. Each AudioManager does it when it is
  // created; the executable does it at start-up, so the splash's buttons obey it too.
  static void installSoundSwitch();

  void PlayGaspSound();
  void PlayScreamSound();
  void playLaughSound();

  void onCreate() override;
  void onFirstFrame() override;
  void onDestroy() override;
};

}  // namespace fp
