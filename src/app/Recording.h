#pragma once
// A recorded run: the seed, where it started (a level or a scene), the length of every frame
// and every input event with the frame it was queued for. `--record FILE` writes one when the
// run ends; `--replay FILE` plays it back, and since the game draws its random numbers from the
// seed and loads scenes in the same frames on any machine, the replay ends in the same state.
// It is the bug report a player can send.
//
//   {"frostpin": "recording", "version": 1, "seed": 42, "level": 5, "frames": 600,
//    "frameSeconds": 0.016666668,           (when every frame lasted the same)
//    "dt": [0.0166, 0.0171, ...],           (otherwise, one per frame)
//    "events": [[180, "down", 540.0, 960.0], [181, "up", 540.0, 960.0], [200, "back"]]}

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace fp::app {

struct RecordedEvent {
  enum class Kind { Down, Move, Up, Back };
  long long frame = 0;
  Kind kind = Kind::Down;
  glm::vec2 design{0.0f};
};

struct Recording {
  std::uint64_t seed = 0;
  std::optional<int> level;  // or else
  std::string scene;         // "" = the first scene of the build list
  std::vector<float> frameSeconds;  // one per frame played; read from a file of equal frames, that one length
  std::optional<size_t> equalFrames;  // read from a file of equal frames: how many
  std::vector<RecordedEvent> events;

  size_t frameCount() const { return equalFrames ? *equalFrames : frameSeconds.size(); }
  float frameLength(size_t frame) const { return equalFrames ? frameSeconds.front() : frameSeconds[frame]; }

  // False, with the reason in `error`, when the file cannot be written.
  bool save(const std::filesystem::path& file, std::string& error) const;
  // Nothing, with what is wrong (file, field), on a file that cannot be read or makes no sense: not
  // a regular file, over kMaxBytes, a key written twice, more frames than --frames takes, an event
  // past the last frame or pointing beyond the frame's reach.
  static constexpr std::size_t kMaxBytes = 32u << 20;
  static std::optional<Recording> load(const std::filesystem::path& file, std::string& error);
};

}  // namespace fp::app
