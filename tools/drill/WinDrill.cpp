// Kills through the win sequence: the real game wins a level by its kept script (tests/levels)
// and is killed with SIGKILL at every delayed step from the win to Next (just before and just
// after each), at random frames from the press to the end, and at a chosen sync of the store
// (strace, when installed). Each trial starts from a store seeded with random progress (coins,
// keys, a point of the progress cycle); an unkilled run of the same trial gives what the win
// stores. After each kill the store is opened as the next start would open it and must hold
// exactly the state before the win or exactly the state after it:
//
//   half-applied   the win's keys are there in part (the level won without its coins, ...)
//   lost           a kill after the win was decided found the state before it
//   unopenable     the store runs memory-only, or calls its file damaged

#include "drill/WinDrill.h"

#include "drill/LevelScripts.h"
#include "platform/log/Log.h"
#include "platform/prefs/Prefs.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using fp::Prefs;

namespace fp::drill {
namespace {

// The delayed steps of a won level, in order: the close, the page, the bar's claim, the coin
// burst, the coin display, the Next gate and Next's scene load.
constexpr const char* kSteps[] = {"OnLevelComplete", "ShowLcPage",     "ShowClaimPage", "TweenCoins",
                                  "UpdateCash",      "EnableCanClick", "LoadGame"};
constexpr const char* kNext = "Canvas/LevelComplete/Next";

using LevelScript = fp::drill::LevelScript;

// The keys a win writes, as the next start reads them.
using State = std::map<std::string, int>;

State readState(const Prefs& prefs, int level) {
  State s;
  for (const std::string key : {"selectedLevel", "keysCollected", "totalMoney", "currentProgress", "progressCount"})
    s[key] = prefs.getInt(key, -9999);
  s["levelStars"] = prefs.getInt("levelStars" + std::to_string(level), -9999);
  return s;
}

std::string describe(const State& s) {
  std::string out;
  for (const auto& [k, v] : s) out += (out.empty() ? "" : " ") + k + "=" + std::to_string(v);
  return out;
}

struct Seed {
  int money, keys, progress, count;
};

// The seeded progress and the level, as --level stores it at the start.
State seedStore(const fs::path& dir, const Seed& s, int level) {
  auto prefs = Prefs::open(dir);
  {
    Prefs::Batch b(*prefs);
    prefs->setInt("selectedLevel", level);
    prefs->setInt("totalMoney", s.money);
    prefs->setInt("keysCollected", s.keys);
    prefs->setInt("currentProgress", s.progress);
    prefs->setInt("progressCount", s.count);
  }
  return readState(*prefs, level);
}

// Starts the game in `dir` winning `l` (its log to `logFile`, else nowhere).
pid_t start(const fs::path& game, const fs::path& dir, const LevelScript& l, const std::string& killAt, int syncKill,
            const fs::path& logFile = {}) {
  const std::string script = l.win + "; wait 5; press " + kNext + "; wait 0.5";
  const pid_t pid = fork();
  if (pid == 0) {
    setpgid(0, 0);
    const int devnull = ::open("/dev/null", O_WRONLY);
    dup2(devnull, 1);
    const int log = logFile.empty() ? devnull : ::open(logFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(log < 0 ? devnull : log, 2);
    if (!killAt.empty()) setenv("FROSTPIN_KILL_AT", killAt.c_str(), 1);
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const std::string level = std::to_string(l.level);
    std::vector<std::string> args = {game.string(), "--headless", "--no-render", "--fast", "--offline",
                                     "--workers",   "1",          "--seed",      l.seed,   "--data-dir",
                                     dir.string(),  "--level",    level,         "--do",   script};
    if (syncKill > 0) {
      const std::string inject = "inject=fsync,fdatasync:signal=KILL:when=" + std::to_string(syncKill);
      args.insert(args.begin(), {"strace", "-f", "-qq", "-o", "/dev/null", "-e", "trace=fsync,fdatasync", "-e", inject});
    }
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    execvp(argv[0], argv.data());
    _exit(127);
  }
  return pid;
}

int finish(pid_t pid) {
  int status = 0;
  if (pid > 0) waitpid(pid, &status, 0);
  return status;
}

// Runs the game in `dir`; returns the wait status.
int play(const fs::path& game, const fs::path& dir, const LevelScript& l, const std::string& killAt, int syncKill) {
  return finish(start(game, dir, l, killAt, syncKill));
}

int countLines(const fs::path& file, const std::string& fragment) {
  std::ifstream in(file);
  int n = 0;
  for (std::string line; std::getline(in, line);) n += line.find(fragment) != std::string::npos;
  return n;
}

bool killed(int status) {
  // Under strace the tracee dies of the signal and strace reports it with the same signal.
  return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

}  // namespace

int runWinDrill(const fs::path& game, const fs::path& scripts, int kills, unsigned seed, bool strace) {
  const std::vector<LevelScript> levels = fp::drill::readLevelScripts(scripts);
  if (levels.empty()) {
    std::fprintf(stderr, "win drill: no level scripts in %s\n", scripts.c_str());
    return 2;
  }
  std::mt19937 rng(seed);
  const auto pick = [&rng](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  const fs::path root = fs::temp_directory_path() / ("fp-win-drill-" + std::to_string(getpid()));
  fs::remove_all(root);
  int done = 0, trials = 0, atStep = 0, atFrame = 0, atSync = 0, missed = 0;
  int halfApplied = 0, lost = 0, unopenable = 0, badReference = 0;
  std::vector<std::string> notes;
  const auto note = [&notes](std::string s) {
    if (notes.size() < 20) notes.push_back(std::move(s));
  };
  const auto started = std::chrono::steady_clock::now();
  while (done < kills) {
    const LevelScript& l = levels[static_cast<size_t>(pick(0, static_cast<int>(levels.size()) - 1))];
    // A point of the cycle a player reaches by wins, or the state a skip at the boss step leaves.
    const int step = pick(0, 5);
    const Seed s{pick(0, 20000), pick(0, 3), step < 5 ? 20 * step : 100, step};
    const fs::path refDir = root / ("ref" + std::to_string(trials));
    const State before = seedStore(refDir, s, l.level);
    const int refStatus = play(game, refDir, l, "", 0);
    State after;
    {
      auto prefs = Prefs::open(refDir);
      after = readState(*prefs, l.level);
    }
    ++trials;
    // The boss step shows the boss button instead of Next, so that run ends early: not a fault.
    if (!WIFEXITED(refStatus) || after["selectedLevel"] != l.level + 1 || after["levelStars"] != 3) {
      ++badReference;
      note("level " + std::to_string(l.level) + ": the unkilled run did not win, trial skipped: " + describe(after));
      fs::remove_all(refDir);
      continue;
    }
    fs::remove_all(refDir);
    for (int k = 0; k < 10 && done < kills; ++k) {
      const fs::path dir = root / ("kill" + std::to_string(done));
      seedStore(dir, s, l.level);
      std::string killAt;
      int syncKill = 0;
      const int roll = pick(0, 9);
      bool decided = false;  // the kill comes after the win was decided
      if (roll < 5) {
        const int i = pick(0, static_cast<int>(std::size(kSteps)) * 2 - 1);
        killAt = std::string(i % 2 ? "after:" : "before:") + kSteps[i / 2];
        decided = true;
      } else if (roll < 8 || !strace) {
        // From the start of the play to past Next: the level's script, 5 s and Next.
        killAt = "frame:" + std::to_string(pick(150, 60 * 25));
      } else {
        syncKill = pick(1, 6);
      }
      const int status = play(game, dir, l, killAt, syncKill);
      if (!killed(status)) {
        ++missed;  // the run ended before the point (a short level) or had fewer syncs
        fs::remove_all(dir);
        continue;
      }
      ++done;
      (syncKill ? atSync : decided ? atStep : atFrame) += 1;
      fp::log::LogCapture capture;
      auto prefs = Prefs::open(dir);
      const std::string where = "level " + std::to_string(l.level) + " " +
                                (syncKill ? "sync " + std::to_string(syncKill) : killAt) + ": ";
      if (prefs->memoryOnly() || capture.contains("damaged")) {
        ++unopenable;
        note(where + "the store could not be used as it was");
      }
      const State now = readState(*prefs, l.level);
      if (now != before && now != after) {
        ++halfApplied;
        note(where + "half-applied: " + describe(now) + "; before " + describe(before) + "; after " + describe(after));
      } else if (decided && now == before) {
        ++lost;
        note(where + "the decided win is gone: " + describe(now));
      }
      prefs.reset();
      fs::remove_all(dir);
    }
  }
  fs::remove_all(root);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  std::printf("win drill (seed %u): %d kills through the win sequence in %.1f s over %d trials: %d at a delayed "
              "step, %d at a random frame, %d at a sync%s; %d runs ended before their kill point\n",
              seed, done, seconds, trials, atStep, atFrame, atSync, strace ? "" : " (no strace here)", missed);
  std::printf("  half-applied wins: %d\n  decided wins lost: %d\n  unopenable stores: %d\n  trials skipped (the "
              "unkilled run did not win): %d\n",
              halfApplied, lost, unopenable, badReference);
  for (const std::string& n : notes) std::printf("  %s\n", n.c_str());
  return halfApplied + lost + unopenable == 0 ? 0 : 1;
}

// Two runs on one data folder at once, each winning a level. One run may write the folder at a
// time: either one stored its win and the other said once that the folder is in use and stored
// nothing, or the two did not overlap and both wins are stored. Nothing else may be found: a
// coin total from neither rule (last writer winning key by key), a missing good copy, a damaged
// store.
int runInstanceDrill(const fs::path& game, const fs::path& scripts, int trials, unsigned seed) {
  std::vector<LevelScript> levels = fp::drill::readLevelScripts(scripts);
  const auto find = [&levels](int n) -> const LevelScript* {
    for (const LevelScript& l : levels)
      if (l.level == n) return &l;
    return nullptr;
  };
  const LevelScript* a = find(2);
  const LevelScript* b = find(3);
  if (!a || !b) {
    std::fprintf(stderr, "instance drill: no scripts for levels 2 and 3 in %s\n", scripts.c_str());
    return 2;
  }
  std::mt19937 rng(seed);
  const fs::path root = fs::temp_directory_path() / ("fp-instance-drill-" + std::to_string(getpid()));
  fs::remove_all(root);
  // Each level's coins, from a run of its own.
  const auto coinsOf = [&](const LevelScript& l) {
    const fs::path dir = root / ("alone" + std::to_string(l.level));
    seedStore(dir, {0, 0, 0, 0}, l.level);
    play(game, dir, l, "", 0);
    return Prefs::open(dir)->getInt("totalMoney");
  };
  const int coinsA = coinsOf(*a), coinsB = coinsOf(*b);
  int oneStored = 0, bothStored = 0, violations = 0;
  std::vector<std::string> notes;
  const auto started = std::chrono::steady_clock::now();
  for (int t = 0; t < trials; ++t) {
    const fs::path dir = root / ("trial" + std::to_string(t));
    const int money = std::uniform_int_distribution<int>(0, 5000)(rng);
    seedStore(dir, {money, 0, 0, 0}, 1);
    const pid_t pa = start(game, dir, *a, "", 0, root / "a.log");
    const pid_t pb = start(game, dir, *b, "", 0, root / "b.log");
    finish(pa);
    finish(pb);
    fp::log::LogCapture capture;
    auto prefs = Prefs::open(dir);
    const int found = prefs->getInt("totalMoney");
    const int inUse = countLines(root / "a.log", "in use by another run") + countLines(root / "b.log", "in use by another run");
    std::string fault;
    if (prefs->memoryOnly() || capture.contains("damaged")) fault = "the store could not be used";
    else if (!fs::exists(dir / "prefs.db.good")) fault = "no good copy";
    else if (found == money + coinsA + coinsB && inUse == 0) ++bothStored;
    else if ((found == money + coinsA || found == money + coinsB) && inUse == 1) ++oneStored;
    else fault = "coins " + std::to_string(found) + " from " + std::to_string(money) + " (levels' coins " +
                 std::to_string(coinsA) + " and " + std::to_string(coinsB) + "), " + std::to_string(inUse) +
                 " in-use lines";
    if (!fault.empty()) {
      ++violations;
      if (notes.size() < 20) notes.push_back("trial " + std::to_string(t) + ": " + fault);
    }
    prefs.reset();
    fs::remove_all(dir);
  }
  fs::remove_all(root);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  std::printf("instance drill (seed %u): %d trials of two runs winning at once on one data folder in %.1f s: %d "
              "with one win stored and one run told the folder is in use, %d that did not overlap (both "
              "stored); violations: %d\n",
              seed, trials, seconds, oneStored, bothStored, violations);
  for (const std::string& n : notes) std::printf("  %s\n", n.c_str());
  return violations == 0 ? 0 : 1;
}

}  // namespace fp::drill
