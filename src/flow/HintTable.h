#pragma once
// A level's hint table, written by `frostpin --solve N` beside the level's prefab
// ("prefabs/levels/LevelNN.hints.json") and read by the hint button. Each entry is one step of a
// line of play the solver won and replayed from a fresh start:
//
//   {"taken": [PATH, ...],        the objects acted on so far, in order
//    "next": "press PATH",        the line's next action (or "drag PATH X Y")
//    "target": PATH, "at": 3.0,   its object, and when the line took it (game seconds)
//    "worlds": [[1.5, "9f..."], ...]}
//
// `worlds` are the level's digests (levelDigest) at the line's decision points since its previous
// action, up to and with the one where it took `next`: the places where the solver stood.
//
// What a key is, and why: the player's timing is not the solver's half-second grid, so a table
// never promises a press by its times. The player's world is compared instead: a hint is given
// only when the level's digest now equals one the solver stood in on a winning line, and then
// its wait is the solver's own from there (`at` minus that world's time). The same world leads to
// the same win whatever came before, so a press that changed nothing (a spent pin) costs no hint.
// The targets decide what a world that matches nothing means: while the player's actions are
// still the start of some entry's line, the world may yet come to one (it is moving); once they
// are no entry's, no line the solver proved goes on from here.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace fp {

struct HintEntry {
  std::vector<std::string> taken;
  std::string next;
  std::string target;
  double at = 0;
  struct World {
    double at = 0;
    std::uint64_t digest = 0;
  };
  std::vector<World> worlds;
};

struct Hint {
  std::string step;    // "press PATH" or "drag PATH X Y"
  std::string target;  // the object to act on
  double after = 0;    // seconds to wait before acting, from now
};

class HintTable {
 public:
  int level = 0;
  std::vector<HintEntry> entries;

  enum class Answer { hint, watch, lineDone, noWin };
  struct Lookup {
    Answer answer = Answer::noWin;
    Hint hint;  // with `hint`
  };
  // What the table says for a player who acted on `taken` and whose level digests as `digest`:
  // the hint of the matching world with the shortest wait; else `lineDone` when `taken` is a whole
  // line (nothing more to act on in it); else `watch` while `taken` begins some entry's line;
  // else `noWin`.
  Lookup lookup(const std::vector<std::string>& taken, std::uint64_t digest) const;

  // The file's text, one entry a line.
  std::string toText() const;
  // Nothing, with what is wrong in `error`, on text that is not such a table.
  static std::optional<HintTable> parse(const std::string& text, std::string& error);
  // "prefabs/levels/LevelNN.hints.json", under the assets folder.
  static std::string fileOf(int level);
};

}  // namespace fp
