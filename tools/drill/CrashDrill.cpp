// The crash drill: runs that store progress the way the game does (a won level's number and coins
// in one batch, a progress step in another, a chest's count and coins, a setting alone), killed
// with SIGKILL at random moments, at chosen syncs (through strace, when it is installed) and with
// a power cut simulated (a file layer that loses every write not yet synced). After each kill the
// store is opened as the next start would open it and judged:
//
//   unopenable       the store runs memory-only, or calls its file damaged
//   lost             a value the run had acknowledged (its action had returned) is not there
//   half-applied     one action's values are there in part (coins without their level, ...)
//   silent reset     the progress is gone and no line says so
//
// Every fifth run starts in a fresh folder, so that kills land in the very first start too.
// Usage: frostpin_crash_drill [--kills N] [--faults N] [--win-kills N] [--instances N] [--seed S] [--no-strace];
// exits 1 unless all four are 0 (and, with --faults, the fault drill below finds nothing; with
// --win-kills, the game killed through its win sequences finds no win half-applied; with
// --instances, two runs at once on one folder never both write it: WinDrill.cpp).

#include "drill/FaultVfs.h"
#include "drill/WinDrill.h"
#include "platform/log/Log.h"
#include "platform/prefs/Prefs.h"

#include <sqlite3.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using fp::Prefs;

namespace {

constexpr int kAckFd = 3;

// The four counters a run advances, one per action, in a fixed turn: level, progress step,
// chests opened, sound setting. What the store must hold follows from them.
struct Progress {
  std::array<int, 4> n{0, 0, 0, 0};  // levels won, progress steps, chests, setting changes
  int money = 0;
  int progress = 0;
  bool fresh = true;  // no level stored at all

  int level() const { return n[0] + 1; }
  bool operator==(const Progress& o) const { return n == o.n; }
};

int coinsFor(int level) { return 100 + level % 37; }
int moneyFor(const std::array<int, 4>& n) {
  int m = 250 * n[2];
  for (int l = 1; l <= n[0]; ++l) m += coinsFor(l);
  return m;
}
int nextAction(const Progress& p) { return (p.n[0] + p.n[1] + p.n[2] + p.n[3]) % 4; }

Progress next(Progress p) {
  ++p.n[nextAction(p)];
  p.money = moneyFor(p.n);
  p.progress = 20 * p.n[1];
  p.fresh = false;
  return p;
}

Progress readProgress(const Prefs& prefs) {
  Progress p;
  p.fresh = !prefs.hasKey("selectedLevel");
  p.n = {prefs.getInt("selectedLevel", 1) - 1, prefs.getInt("progressCount"), prefs.getInt("chestsOpened"),
         prefs.getInt("soundKey")};
  p.money = prefs.getInt("totalMoney");
  p.progress = prefs.getInt("currentProgress");
  return p;
}

// --- the run being killed -------------------------------------------------------------------

// One action of a run, as the game stores it; returns the progress it leads to.
Progress act(Prefs& prefs, const Progress& p) {
  const Progress to = next(p);
  switch (nextAction(p)) {
    case 0: {
      Prefs::Batch win(prefs);
      prefs.setInt("selectedLevel", to.level());
      prefs.setInt("totalMoney", p.money + coinsFor(p.level()));
      break;
    }
    case 1: {
      Prefs::Batch step(prefs);
      prefs.setInt("progressCount", to.n[1]);
      prefs.setInt("currentProgress", to.progress);
      break;
    }
    case 2: {
      Prefs::Batch chest(prefs);
      prefs.setInt("chestsOpened", to.n[2]);
      prefs.setInt("totalMoney", p.money + 250);
      break;
    }
    default:
      prefs.setInt("soundKey", to.n[3]);
  }
  return to;
}

// The journal of a run's renames not yet synced (entry cuts), beside its folder.
fs::path entryJournal(const fs::path& dir) { return fs::path(dir.string() + ".entries"); }

[[noreturn]] void runChild(const fs::path& dir, bool powerCut, int entryCutAfter) {
  if (powerCut) fp::drill::installFaultVfs(true);
  if (entryCutAfter >= 0) fp::drill::watchDirectoryEntries(entryJournal(dir), entryCutAfter);
  auto prefs = Prefs::open(dir);
  if (prefs->memoryOnly()) _exit(3);
  Progress p = readProgress(*prefs);
  for (int i = 0; i < 1000000; ++i) {
    p = act(*prefs, p);
    if (write(kAckFd, p.n.data(), sizeof p.n) != static_cast<ssize_t>(sizeof p.n)) _exit(2);
  }
  _exit(0);
}

// --- the drill ------------------------------------------------------------------------------

// EntryCut: a power cut that also loses the renames whose folder was not synced yet, the run
// killed at a random moment or right after a rename.
enum class Kill { Random, AtSync, PowerCut, EntryCut };

struct Tally {
  int kills = 0, random = 0, atSync = 0, powerCuts = 0, entryCuts = 0, renamesLost = 0, firstStarts = 0;
  long acked = 0;
  int unopenable = 0, lost = 0, halfApplied = 0, silentResets = 0;
  std::vector<std::string> notes;
  void note(std::string s) {
    if (notes.size() < 20) notes.push_back(std::move(s));
  }
};

std::string describe(const Progress& p) {
  return "level " + std::to_string(p.level()) + ", steps " + std::to_string(p.n[1]) + ", chests " +
         std::to_string(p.n[2]) + ", sound " + std::to_string(p.n[3]) + ", money " + std::to_string(p.money) +
         ", progress " + std::to_string(p.progress);
}

bool haveStrace() { return std::system("strace -V > /dev/null 2>&1") == 0; }

// Starts a run in `dir`; its acknowledgements arrive on the returned descriptor.
pid_t spawn(const fs::path& self, const fs::path& dir, Kill kill, int syncNumber, int& ackRead) {
  const int entryCutAfter = syncNumber % 2;  // 0: at a random moment; 1: right after the first rename
  int fds[2];
  if (pipe(fds) != 0) return -1;
  const pid_t pid = fork();
  if (pid != 0) {
    if (pid > 0) setpgid(pid, pid);  // also here: a kill may come before the run has set it
    close(fds[1]);
    ackRead = fds[0];
    return pid;
  }
  setpgid(0, 0);  // a group of its own: a kill reaches strace's tracee too
  close(fds[0]);  // first: the read end may be the very number the write end moves to
  if (fds[1] != kAckFd) {
    dup2(fds[1], kAckFd);
    close(fds[1]);
  }
  const int devnull = open("/dev/null", O_WRONLY);
  dup2(devnull, 2);  // the store's log lines of a run are not the drill's
  const std::string mode = kill == Kill::PowerCut   ? "power-cut"
                           : kill == Kill::EntryCut ? "entry-cut:" + std::to_string(entryCutAfter)
                                                    : "plain";
  if (kill == Kill::AtSync) {
    const std::string inject = "inject=fsync,fdatasync:signal=KILL:when=" + std::to_string(syncNumber);
    execlp("strace", "strace", "-f", "-qq", "-o", "/dev/null", "-e", "trace=fsync,fdatasync", "-e",
           inject.c_str(), self.c_str(), "--child", dir.c_str(), mode.c_str(), nullptr);
  } else {
    execl(self.c_str(), self.c_str(), "--child", dir.c_str(), mode.c_str(), nullptr);
  }
  _exit(127);
}

// Reads acknowledgements until `want` have come (0: none awaited) or `timeoutMs` passes.
void readAcks(int fd, int want, int timeoutMs, std::array<int, 4>& last, int& count) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  while (want == 0 || count < want) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
    if (left.count() <= 0) return;
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, static_cast<int>(left.count())) <= 0) return;
    std::array<int, 4> n{};
    if (read(fd, n.data(), sizeof n) != static_cast<ssize_t>(sizeof n)) return;  // the run ended
    last = n;
    ++count;
  }
}

void judge(const fs::path& dir, const Progress& before, const std::array<int, 4>* acked, int round, Kill kill,
           Tally& t) {
  fp::log::LogCapture capture;
  auto prefs = Prefs::open(dir);
  const char* kinds[] = {"random", "at a sync", "power cut", "power cut losing renames"};
  std::string where = "kill " + std::to_string(round) + " (" + kinds[static_cast<int>(kill)] + "): ";
  for (const auto& line : capture.lines()) where += "[" + line.text + "] ";
  const bool loud = capture.contains("damaged") || capture.contains("cannot open") || capture.contains("restored");
  if (prefs->memoryOnly() || capture.contains("damaged")) {
    ++t.unopenable;
    t.note(where + "the store could not be used as it was" +
           (capture.lines().empty() ? std::string() : ": " + capture.lines().back().text));
  }
  const Progress now = readProgress(*prefs);
  if (now.money != moneyFor(now.n) || now.progress != 20 * now.n[1]) {
    ++t.halfApplied;
    t.note(where + "half-applied: " + describe(now));
  }
  Progress ref = before;
  if (acked) {
    ref.n = *acked;
    ref.money = moneyFor(ref.n);
    ref.progress = 20 * ref.n[1];
    ref.fresh = false;
  }
  const Progress after = next(ref);
  if (now == ref || now == after) return;
  const bool reset = now.fresh && !ref.fresh;
  if (reset && !loud) {
    ++t.silentResets;
    t.note(where + "silent reset from " + describe(ref));
  } else {
    ++t.lost;
    t.note(where + "acknowledged " + describe(ref) + ", found " + describe(now));
  }
}

int runDrill(const fs::path& self, int kills, unsigned seed, bool useStrace) {
  std::mt19937 rng(seed);
  const auto pick = [&rng](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  const bool strace = useStrace && haveStrace();
  const fs::path root = fs::temp_directory_path() / ("fp-crash-drill-" + std::to_string(getpid()));
  fs::remove_all(root);
  Tally t;
  fs::path dir;
  Progress known;
  const auto started = std::chrono::steady_clock::now();
  for (int round = 0; round < kills; ++round) {
    if (round % 5 == 0) {
      dir = root / ("store" + std::to_string(round));
      fs::create_directories(dir);
      known = Progress{};
      ++t.firstStarts;
    }
    const int roll = pick(0, 9);
    const Kill kill = roll < 2    ? Kill::PowerCut
                      : roll < 3  ? Kill::EntryCut
                      : (strace && roll < 5 ? Kill::AtSync : Kill::Random);
    int ackFd = -1;
    const pid_t pid = spawn(self, dir, kill, pick(1, 80), ackFd);
    if (pid < 0) {
      std::fprintf(stderr, "crash drill: cannot start a run\n");
      return 2;
    }
    std::array<int, 4> last{};
    int acks = 0;
    if (kill == Kill::AtSync) {
      readAcks(ackFd, 0, 5000, last, acks);  // strace ends it at the chosen sync
      ::kill(-pid, SIGKILL);                  // should a run have fewer syncs than chosen
      ++t.atSync;
    } else {
      // A quarter of the kills land in the start itself; the rest after some actions.
      const int want = pick(0, 3) == 0 ? 0 : pick(1, 60);
      if (want == 0)
        usleep(static_cast<useconds_t>(pick(0, 15000)));
      else
        readAcks(ackFd, want, 5000, last, acks);
      usleep(static_cast<useconds_t>(pick(0, 1500)));
      ::kill(-pid, SIGKILL);
      (kill == Kill::PowerCut ? t.powerCuts : kill == Kill::EntryCut ? t.entryCuts : t.random) += 1;
    }
    int status = 0;
    waitpid(pid, &status, 0);
    if (kill == Kill::EntryCut) t.renamesLost += fp::drill::cutPowerOnEntries(entryJournal(dir));
    readAcks(ackFd, 0, 50, last, acks);  // those sent before the kill count
    close(ackFd);
    ++t.kills;
    t.acked += acks;
    judge(dir, known, acks ? &last : nullptr, round, kill, t);
    auto prefs = Prefs::open(dir);
    known = readProgress(*prefs);
  }
  fs::remove_all(root);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  std::printf("crash drill (seed %u): %d kills in %.1f s: %d at random moments, %d at chosen syncs%s, "
              "%d with a power cut, %d with a power cut that lost directory entries (%d renames undone); %d in a "
              "first start; %ld actions acknowledged\n",
              seed, t.kills, seconds, t.random, t.atSync, strace ? "" : " (no strace here)", t.powerCuts,
              t.entryCuts, t.renamesLost, t.firstStarts, t.acked);
  std::printf("  unopenable stores: %d\n  acknowledged values lost: %d\n  half-applied actions: %d\n"
              "  silent resets: %d\n",
              t.unopenable, t.lost, t.halfApplied, t.silentResets);
  for (const std::string& n : t.notes) std::printf("  %s\n", n.c_str());
  return t.unopenable + t.lost + t.halfApplied + t.silentResets == 0 ? 0 : 1;
}

// The progress the file holds, read beside the store that runs on it.
Progress fileProgress(const fs::path& file) {
  Progress p;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* row = nullptr;
    sqlite3_prepare_v2(db, "SELECT key, value FROM prefs", -1, &row, nullptr);
    while (row && sqlite3_step(row) == SQLITE_ROW) {
      const std::string key = reinterpret_cast<const char*>(sqlite3_column_text(row, 0));
      const int v = sqlite3_column_int(row, 1);
      if (key == "selectedLevel") p.n[0] = v - 1, p.fresh = false;
      if (key == "progressCount") p.n[1] = v;
      if (key == "chestsOpened") p.n[2] = v;
      if (key == "soundKey") p.n[3] = v;
    }
    sqlite3_finalize(row);
  }
  sqlite3_close(db);
  return p;
}

// Faults on write: episodes of a full disk or a failing one (on write or on sync) under a run.
// While a fault lasts the game must go on in memory, the file must keep its old values (a failed
// sync may let the new ones through), and each refused action must say so in one line; once it
// clears, the next action must bring the file level with memory.
int runFaultDrill(int episodes, unsigned seed) {
  fp::drill::installFaultVfs();
  std::mt19937 rng(seed);
  const auto pick = [&rng](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  const fs::path dir = fs::temp_directory_path() / ("fp-fault-drill-" + std::to_string(getpid()));
  fs::remove_all(dir);
  const struct {
    const char* name;
    void (*set)(int, int);
    int code;
  } kinds[] = {{"disk full on write", fp::drill::failWrites, SQLITE_FULL},
               {"I/O error on write", fp::drill::failWrites, SQLITE_IOERR_WRITE},
               {"I/O error on sync", fp::drill::failSyncs, SQLITE_IOERR_FSYNC}};
  int refused = 0, violations = 0;
  std::vector<std::string> notes;
  const auto violation = [&](std::string what) {
    ++violations;
    if (notes.size() < 20) notes.push_back(std::move(what));
  };
  // The refusals' own lines are expected by the hundred: the drill counts them instead.
  const int savedErr = dup(2);
  const int devnull = open("/dev/null", O_WRONLY);
  dup2(devnull, 2);
  close(devnull);
  auto prefs = Prefs::open(dir);
  Progress p = readProgress(*prefs);
  for (int e = 0; e < episodes; ++e) {
    const auto& kind = kinds[pick(0, 2)];
    for (int i = pick(0, 5); i > 0; --i) p = act(*prefs, p);
    const Progress onDiskBefore = p;
    kind.set(kind.code, 0);
    for (int i = pick(1, 8); i > 0; --i) {
      fp::log::LogCapture capture;
      p = act(*prefs, p);
      ++refused;
      int lines = 0;
      for (const auto& l : capture.lines()) lines += l.level == fp::log::Level::Error;
      if (lines != 1) violation(std::string(kind.name) + ": " + std::to_string(lines) + " error lines for one action");
      if (!(readProgress(*prefs) == p)) violation(std::string(kind.name) + ": memory lost the action");
    }
    // A failed sync lets the bytes through unconfirmed; a failed write must leave the file as it was.
    if (kind.set == fp::drill::failWrites && !(fileProgress(dir / "prefs.db") == onDiskBefore))
      violation(std::string(kind.name) + ": the file changed under a refused write");
    kind.set(0, 0);
    p = act(*prefs, p);
    if (prefs->pendingWrites() != 0) violation(std::string(kind.name) + ": changes still held after the fault cleared");
  }
  prefs.reset();
  auto reopened = Prefs::open(dir);
  if (!(readProgress(*reopened) == p)) violation("after the last episode the file lacks what memory held");
  reopened.reset();
  fs::remove_all(dir);
  dup2(savedErr, 2);
  close(savedErr);
  std::printf("fault drill (seed %u): %d episodes, %d actions refused, %ld faults delivered; violations: %d\n", seed,
              episodes, refused, fp::drill::faultsDelivered(), violations);
  for (const std::string& n : notes) std::printf("  %s\n", n.c_str());
  return violations == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() == 3 && args[0] == "--child") {
    const bool entryCut = args[2].rfind("entry-cut:", 0) == 0;
    runChild(args[1], args[2] == "power-cut" || entryCut, entryCut ? std::atoi(args[2].c_str() + 10) : -1);
  }
  int kills = 500;
  unsigned seed = std::random_device{}();
  bool useStrace = true;
  int faults = 0;
  int winKills = 0;
  int instances = 0;
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--kills" && i + 1 < args.size()) {
      kills = std::atoi(args[++i].c_str());
    } else if (args[i] == "--seed" && i + 1 < args.size()) {
      seed = static_cast<unsigned>(std::strtoul(args[++i].c_str(), nullptr, 10));
    } else if (args[i] == "--faults" && i + 1 < args.size()) {
      faults = std::atoi(args[++i].c_str());
    } else if (args[i] == "--win-kills" && i + 1 < args.size()) {
      winKills = std::atoi(args[++i].c_str());
    } else if (args[i] == "--instances" && i + 1 < args.size()) {
      instances = std::atoi(args[++i].c_str());
    } else if (args[i] == "--no-strace") {
      useStrace = false;
    } else {
      std::fprintf(stderr, "usage: frostpin_crash_drill [--kills N] [--faults N] [--win-kills N] [--instances N] [--seed S] [--no-strace]\n");
      return 2;
    }
  }
  fp::log::setConsoleLevel(fp::log::Level::Error);
  std::error_code ec;
  const fs::path self = fs::canonical("/proc/self/exe", ec);
  int rc = kills > 0 ? runDrill(self, kills, seed, useStrace) : 0;
  if (faults > 0) rc = std::max(rc, runFaultDrill(faults, seed));
  // The game beside the drill in the build tree, its kept level scripts in the source tree.
  const fs::path game = self.parent_path().parent_path() / "src" / "app" / "frostpin";
  if (winKills > 0)
    rc = std::max(rc, fp::drill::runWinDrill(game, FP_LEVEL_SCRIPTS_DIR, winKills, seed, useStrace && haveStrace()));
  if (instances > 0) rc = std::max(rc, fp::drill::runInstanceDrill(game, FP_LEVEL_SCRIPTS_DIR, instances, seed));
  Prefs::reset();
  return rc;
}
