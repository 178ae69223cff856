#pragma once
// The level solver behind `frostpin --solve N`: it plays the opened level in a headless run
// without rendering, and at every decision point (each half second of play) forks the process
// once for each action the player could take there (LevelActions.h), while the process itself
// goes on waiting. A forked child continues exactly where its parent stood, so sequences share
// their common prefix for free, and what a child finds replays from a fresh start.
//
// The search deepens by the number of actions (none, then one, then two, ...), so the first win
// it meets uses the fewest actions; states already explored with as few actions (WorldDigest.h)
// are not explored again, which also ends a still world that only waits. It stops at the first
// win and the first loss, at the budget, or when a depth was searched whole without the limit
// on actions ever being reached (then more actions would change nothing).
//
// Forking needs a process with one thread: the solver checks that before every fork and gives
// up with a message rather than fork a process whose other threads would be missing in the
// child. Each child gets its own data folder; the preference store must be memory-only.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace fp {
class Engine;
}

namespace fp::app {

class ScriptHost;

// A found script ends this long after the level's report, so that its page is open at the end:
// a win closes 3.5 s after the report and opens its page 1.8 s later; a loss shows its page
// after 1.5 s.
inline constexpr double kWinPageSeconds = 6.0;
inline constexpr double kLossPageSeconds = 2.0;
// Every line of play is decided, won or lost, this long after its last action at the latest.
inline constexpr double kDecidedWithinSeconds = 10.0;

struct SolverSettings {
  int level = 1;
  double budgetSeconds = 30;  // wall clock, for the whole search
  // Actions may be taken up to this much game time into the level; a line of play ends at
  // kPlaySeconds with neither outcome.
  double decideSeconds = 25;
  double playSeconds = 45;
  double stepSeconds = 0.5;  // the wait between two decision points
  int maxActions = 8;
  // Once a win and a loss are found the search goes on for this many more lines of play, for
  // other winning lines (up to kHintLines in all), so that the hint table covers more than one
  // line. Counted, not timed: the same table on any machine.
  long long hintSimulations = 150;
  // The answer's line is played again with each action (and those after it) moved by every
  // hintMoveStep from hintEarlySeconds earlier to this many decision points later, twice as many
  // for its first action: more lines and worlds for the table, for a player who acts off the
  // decision points (the hint's slot for the actions taken is half a step either side, so the
  // lines that won cover every moment in between).
  int hintDelays = 4;
  double hintMoveStep = 0.1;
  double hintEarlySeconds = 0.4;
  // Each forked line of play gets its own data folder under this one (which must exist).
  std::filesystem::path scratch;
};

// A line of play that won: its actions and the level's digest (levelDigest) at its decision
// points and every sixth frame, before the action taken there, if any. Moments are frames of the
// run (1/60 s each): a world of frame F is the one an action of frame F was taken in. `at` is
// the same moment on the level's own clock (LevelOutcome::levelSeconds), the one a player's
// actions are timed by.
struct WinningLine {
  struct Act {
    long long frame = 0;
    std::string step;    // as the --do step
    std::string target;  // the object's path
    double at = 0;
  };
  struct World {
    long long frame = 0;
    std::uint64_t digest = 0;
    double at = 0;
  };
  std::vector<Act> acts;
  std::vector<World> worlds;
  std::string script;  // the --do script from a fresh start, ending on the level-complete page
};
inline constexpr int kHintLines = 40;
// Room for the answer's line played with its actions moved (SolverSettings::hintDelays), beside
// the kHintLines the search keeps: 44 moves of the first action and 24 of each other, for four.
inline constexpr int kMovedLines = 120;

struct SolverResult {
  std::optional<std::string> win;   // --do scripts from a fresh start of the level
  std::optional<std::string> loss;
  // Every winning line found, the first (`win`) first; at most kHintLines of the search and
  // kMovedLines of the answer's line with its actions moved.
  std::vector<WinningLine> winningLines;
  double hintSearchSeconds = 0;  // the search after both answers were there, for more lines
  long long simulations = 0;        // forked lines of play
  int depth = 0;                    // the most actions a searched line was allowed, up to the answers
  bool exhausted = false;           // every line up to `depth` actions was played out
  std::string error;                // the search could not run (threads, memory)
  // Lines of play that crashed the game: how many, and the steps before the first one's end.
  long long crashes = 0;
  std::string crashed;
  // Lines of play still undecided kDecidedWithinSeconds after their last action: how many, and the
  // first one's script.
  long long undecided = 0;
  std::string undecidedScript;
};

class Solver {
 public:
  Solver(Engine& engine, ScriptHost& hands, SolverSettings settings);
  ~Solver();
  Solver(const Solver&) = delete;
  Solver& operator=(const Solver&) = delete;

  // Plays the opened level from its first frame. Returns in the calling process only.
  SolverResult run();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace fp::app
