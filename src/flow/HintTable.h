#pragma once
// A level's hint table, written by `frostpin --solve N` beside the level's prefab
// ("prefabs/levels/LevelNN.hints.json") and read by the hint button. Each entry is one step of a
// line of play the solver won and replayed from a fresh start:
//
//   {"taken": [PATH, ...],        the objects acted on so far, in order
//    "takenAt": [1.5, ...],       and when, one time for each
//    "next": "press PATH",        the line's next action (or "drag PATH X Y")
//    "target": PATH, "at": 3.0,   its object, and when the line took it
//    "worlds": [[1.5, "9f..."], ...]}
//
// Times are level seconds: game time since the level's first frame (LevelOutcome::levelSeconds).
// The solver's search acts only at decision points half a second apart on its run's clock, which
// the level's trails by the frame the level takes to start (0.483, 0.983, 1.483, ...); its
// answer is played again with each action, and those after it, moved by tenths of a second (up
// to 0.4 s earlier and 1 s later, then by decision points), and each of those lines that won is
// in the table too, so that a player off the decision points still meets a line within the slot.
// `worlds` are the level's digests (levelDigest) at the line's decision points and each tenth of
// a second since its previous action, up to and with the one where it took `next`: the places
// where the solver stood.
//
// Two keys, tried in this order:
// - The world: a level whose digest now equals one the solver stood in on a winning line gets
//   that line's next action, with the solver's own wait from there (`at` minus that world's
//   time). The same world leads to the same win whatever came before, so a press that changed
//   nothing (a spent pin) costs no hint. It seldom matches a player's level (the liquid's jitter
//   follows the run's seed; a level that moves by itself is never caught at the solver's frame).
// - The line: the player's actions are an entry's `taken`, in order, each within kSlot of the
//   entry's time for it, and the level is not past the entry's `at`: its `next`, at `at`. The
//   slot is far narrower than the solver's half-second step, because a level does not forgive
//   the rest of it: on level 3 a boulder's pin pulled 0.1 s after the solver's moment, then the
//   table's next action at its time, loses. Three frames either side hold on every level tried
//   from the menu on other seeds, and a player who follows the hint's countdown lands within one.
//   A player off by more meets the answer's line moved by the tenth of a second nearest, if that
//   line won; its next action is then as late (or early) as the player was.
// The targets decide what matches nothing means: while the player's actions are still the start
// of some entry's line, the world may yet come to one (it is moving); once they are no entry's,
// no line the solver proved goes on from here.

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
  std::vector<double> takenAt;  // one for each of `taken`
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

  // How far a player's action may lie from the solver's, either side, for the line to match.
  static constexpr double kSlot = 0.05;

  enum class Answer { hint, watch, lineDone, noWin };
  struct Lookup {
    Answer answer = Answer::noWin;
    Hint hint;  // with `hint`
    bool byLine = false;  // the hint's key: the player's line, not the world
  };
  // What the table says for a player who acted on `taken` at the level times `takenAt`, whose
  // level is `now` seconds in and digests as `digest`: the hint of the matching world with the
  // shortest wait; else that of the matching line whose times lie closest to the player's (then
  // the shortest wait); else `lineDone` when `taken` is a whole line (nothing more to act on in
  // it); else `watch` while `taken` begins some entry's line; else `noWin`.
  Lookup lookup(const std::vector<std::string>& taken, const std::vector<double>& takenAt, double now,
                std::uint64_t digest) const;

  // The file's text, one entry a line.
  std::string toText() const;
  // Nothing, with what is wrong in `error`, on text that is not such a table.
  static std::optional<HintTable> parse(const std::string& text, std::string& error);
  // "prefabs/levels/LevelNN.hints.json", under the assets folder.
  static std::string fileOf(int level);
};

}  // namespace fp
