#include "app/Solver.h"

#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <set>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/LevelActions.h"
#include "app/Script.h"
#include "app/WorldDigest.h"
#include "core/LevelOutcome.h"
#include "flow/GameManager.h"
#include "platform/log/Log.h"
#include "platform/os/Application.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneManager.h"
#include "platform/services/AnalyticsClient.h"

namespace fp::app {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr size_t kScriptChars = 8192;
constexpr size_t kLineChars = 32768;

std::int64_t nowNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

int threadCount() {
  std::error_code ec;
  int n = 0;
  for (auto it = std::filesystem::directory_iterator("/proc/self/task", ec); !ec && it != std::filesystem::directory_iterator();
       it.increment(ec))
    ++n;
  return n;
}

// What every process of one search shares: the answers, the counters and the table of
// explored states. Anonymous shared memory, mapped before the first fork.
struct Shared {
  static constexpr size_t kSlots = size_t{1} << 20;
  static constexpr int kProbe = 64;

  std::atomic<long long> simulations{0};
  std::atomic<int> limitHit{0};
  std::atomic<int> found[2] = {0, 0};  // win, loss: 0 none, 1 being written, 2 there
  char script[2][kScriptChars] = {};
  char failure[512] = {};  // why a line of play could not go on
  std::atomic<long long> undecided{0};
  char undecidedScript[kScriptChars] = {};  // the first line still undecided long after its last action
  std::atomic<long long> crashes{0};
  char crashed[kScriptChars] = {};  // the steps of the first line that crashed, up to its last fork
  std::int64_t deadlineNs = 0;
  // Winning lines for the hint table, each as JSON (WinningLine), and until when the search goes
  // on for them once both answers are there.
  static constexpr int kLines = kHintLines + kMovedLines;
  std::atomic<int> lines{0};
  std::atomic<int> linesReady[kLines] = {};
  char line[kLines][kLineChars] = {};
  long long hintSimulations = 0;
  std::atomic<std::int64_t> bothAtNs{0};
  std::atomic<long long> bothAtSimulations{0};
  std::atomic<std::uint64_t> keys[kSlots];
  std::atomic<std::uint8_t> actions[kSlots];
  std::atomic<std::uint32_t> frames[kSlots];

  bool both() const { return found[0].load() == 2 && found[1].load() == 2; }
  // Nothing more to look for: both answers, and the hint table's lines or the time for them.
  bool done() const {
    if (!both()) return false;
    return lines.load() >= kHintLines ||
           (bothAtNs.load() != 0 && simulations.load() > bothAtSimulations.load() + hintSimulations);
  }
  bool over() const { return nowNs() > deadlineNs; }
  bool has(int which) const { return found[which].load() != 0; }

  void offer(int which, const std::string& text) {
    int none = 0;
    if (text.size() >= kScriptChars || !found[which].compare_exchange_strong(none, 1)) return;
    std::memcpy(script[which], text.c_str(), text.size() + 1);
    found[which].store(2);
    std::int64_t none64 = 0;
    if (both() && bothAtNs.compare_exchange_strong(none64, nowNs())) bothAtSimulations.store(simulations.load());
  }

  // A winning line is kept when it starts differently from every line kept (its first action,
  // or that action at another moment) or acts on other objects in another order: the search
  // meets many lines that differ only in the timing of their last action, which a table
  // needs least.
  // A line with its actions moved (`always`) is kept whatever it starts with, in the room beyond
  // the search's.
  std::uint64_t firstKey[kLines] = {};
  std::uint64_t patternKey[kLines] = {};
  void offerLine(const std::string& json, std::uint64_t first, std::uint64_t pattern, bool always) {
    if (json.size() >= kLineChars) return;
    const int kept = std::min(lines.load(), kLines);
    if (!always && kept >= kHintLines) return;
    bool newFirst = true, newPattern = true;
    for (int i = 0; i < kept; ++i) {
      newFirst = newFirst && firstKey[i] != first;
      newPattern = newPattern && patternKey[i] != pattern;
    }
    if (!newFirst && !newPattern && !always) return;
    const int slot = lines.fetch_add(1);
    if (slot >= kLines) return;
    firstKey[slot] = first;
    patternKey[slot] = pattern;
    std::memcpy(line[slot], json.c_str(), json.size() + 1);
    linesReady[slot].store(1);
  }

  void clearStates() {
    for (auto& k : keys) k.store(0, std::memory_order_relaxed);
  }

  // True unless a line with no more actions behind it already went on from the state `digest`
  // at the same moment of play or earlier (with as much time left to act, or more).
  bool visit(std::uint64_t digest, int taken, std::uint32_t frame) {
    if (digest == 0) digest = 1;
    const size_t start = digest & (kSlots - 1);
    for (int i = 0; i < kProbe; ++i) {
      const size_t slot = (start + i) & (kSlots - 1);
      const std::uint64_t k = keys[slot].load(std::memory_order_relaxed);
      if (k != 0 && k != digest) continue;
      if (k == digest && actions[slot].load(std::memory_order_relaxed) <= taken &&
          frames[slot].load(std::memory_order_relaxed) <= frame)
        return false;
      keys[slot].store(digest, std::memory_order_relaxed);
      actions[slot].store(static_cast<std::uint8_t>(taken), std::memory_order_relaxed);
      frames[slot].store(frame, std::memory_order_relaxed);
      return true;
    }
    return true;  // the neighbourhood is full: explore rather than guess
  }
};

}  // namespace

struct Solver::Impl {
  Engine& engine;
  ScriptHost& hands;
  SolverSettings settings;
  Shared* shared = nullptr;

  bool root = true;
  bool replaying = false;  // a late line (playLate), not a search
  bool stop = false;
  int limit = 0;
  int taken = 0;
  double lastActionAt = -1;  // game time of the line's last action; none yet
  bool stuckChecked = false;
  std::set<std::string> tried;  // the paths of everything this line has acted on
  std::uint64_t lastDigest = 0;  // the world at the line's previous decision point
  // The line of play so far, as steps; waits are merged when the script is written.
  std::vector<std::string> steps;
  WinningLine line;  // the same line's actions and decision points, for the hint table
  std::string error;

  Impl(Engine& e, ScriptHost& h, SolverSettings s) : engine(e), hands(h), settings(s) {}

  GameObject* level() const {
    GameManager* gm = GameManager::_instance;
    if (!gm || settings.level < 1 || settings.level > static_cast<int>(gm->levels.size())) return nullptr;
    return gm->levels[static_cast<size_t>(settings.level - 1)];
  }

  std::string scriptWith(double extraWait) const {
    std::string out;
    double wait = 0;
    auto flush = [&] {
      if (wait <= 0) return;
      out += (out.empty() ? "" : "; ") + fmt::format("wait {:g}", wait);
      wait = 0;
    };
    for (const std::string& s : steps) {
      if (s.rfind("wait ", 0) == 0) {
        wait += std::stod(s.substr(5));
        continue;
      }
      flush();
      out += (out.empty() ? "" : "; ") + s;
    }
    wait += extraWait;
    flush();
    return out;
  }

  void append(Script& script, const std::string& step) {
    std::string why;
    auto parsed = Script::parse(step, why);
    if (!parsed || parsed->steps().empty()) {
      log::error("solver: step '{}' does not parse: {}", step, why);
      _exit(3);
    }
    script.append(parsed->steps().front());
    steps.push_back(step);
  }

  // Forks one line of play that goes on with `taking` (for a report should it crash); in the
  // child, `child` runs and the call returns true.
  bool fork(const std::string& taking, const std::function<void()>& child) {
    if (SceneManager* sm = engine.system<SceneManager>()) sm->waitForWorkers();
    // A thread that has just delivered its result may still be on its way out.
    for (int i = 0; i < 200 && threadCount() > 1; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    if (const int n = threadCount(); n > 1) {
      error = fmt::format("{} threads run in the solver's process; it forks only a process with one", n);
      return false;
    }
    std::fflush(nullptr);
    std::cout.flush();
    std::cerr.flush();
    const pid_t pid = ::fork();
    if (pid < 0) {
      error = fmt::format("fork failed: {}", std::strerror(errno));
      return false;
    }
    if (pid == 0) {
      root = false;
      shared->simulations.fetch_add(1);
      // Never two processes on one store: analytics lines go to the child's own folder.
      const auto dir = settings.scratch / std::to_string(::getpid());
      std::error_code ec;
      std::filesystem::create_directories(dir, ec);
      Application::setDataDir(dir);
      AnalyticsClient::install(std::make_unique<AnalyticsClient>(dir / AnalyticsClient::kFileName));
      child();
      return true;
    }
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (WIFSIGNALED(status) && WTERMSIG(status) != SIGKILL) {
      // The game itself crashed on that line: worth a report, with where it went.
      if (shared->crashes.fetch_add(1) == 0)
        std::snprintf(shared->crashed, sizeof shared->crashed, "%s; %s (signal %d)", scriptWith(0).c_str(),
                      taking.c_str(), WTERMSIG(status));
    }
    return false;
  }

  // The decision point of the root: one search per depth, each in a forked child.
  void iterate(Script& script) {
    int answered = -1;  // the depth that found both answers; deeper ones only look for hint lines
    for (int depth = 0; depth <= settings.maxActions; ++depth) {
      shared->clearStates();
      shared->limitHit.store(0);
      if (answered < 0) result.depth = depth;
      if (fork("wait", [&] {
            limit = depth;
            decide(script);
          }))
        return;
      if (answered < 0 && shared->both()) answered = depth;
      if (!error.empty() || shared->done() || shared->over()) break;
      if (!shared->limitHit.load()) {
        result.exhausted = true;
        break;
      }
    }
    if (error.empty() && settings.hintDelays > 0 && playLate(script)) return;  // in a late line's child
    stop = true;
  }

  // How far a line moved from action `i` on moves it: by tenths of a second (a player acts off
  // the decision points, a little early or later), never by nothing.
  std::vector<double> moves(size_t i) const {
    std::vector<double> out;
    const double step = settings.hintMoveStep;
    if (step <= 0) return out;
    const double latest = (i == 0 ? 2 : 1) * settings.hintDelays * settings.stepSeconds;
    for (long k = -std::lround(settings.hintEarlySeconds / step); k <= std::lround(latest / step); ++k)
      if (k != 0) out.push_back(std::round(k * step * 1000) / 1000);
    return out;
  }

  // The answer's line again with one of its actions, and all after it, taken earlier or later:
  // one forked line of play each, for the hint table's lines and worlds past the moments the
  // search acted at (a player asks for a hint after the top bar has come, and seldom acts at the
  // solver's instant). True in a moved line's child.
  bool playLate(Script& script) {
    if (shared->found[0].load() != 2 || !shared->linesReady[0].load()) return false;
    const auto j = nlohmann::json::parse(shared->line[0], nullptr, false);
    if (!j.is_object()) return false;
    std::string why;
    auto parsed = Script::parse(j["script"].get<std::string>(), why);
    if (!parsed) return false;
    std::vector<std::string> base;
    std::vector<double> waits;  // each step's seconds when it is a wait
    for (const ScriptStep& st : parsed->steps()) {
      base.push_back(st.text);
      waits.push_back(st.kind == ScriptStep::Kind::Wait ? static_cast<double>(st.seconds) : -1);
    }
    if (!base.empty() && waits.back() >= 0) {
      base.pop_back();
      waits.pop_back();
    }
    std::vector<size_t> actsAt;  // where each action stands among the steps
    for (size_t i = 0; i < base.size(); ++i)
      if (waits[i] < 0) actsAt.push_back(i);
    const auto& acts = j["acts"];
    if (acts.size() != actsAt.size()) return false;
    for (size_t i = 0; i < actsAt.size(); ++i)
      for (const double by : moves(i)) {
        if (shared->over()) return false;
        // Earlier only while a frame of the wait before it is left.
        const size_t before = actsAt[i] - 1;
        const bool waitBefore = actsAt[i] > 0 && waits[before] >= 0;
        if (by < 0 && (!waitBefore || waits[before] + by < kFrame)) continue;
        const long long byFrames = std::llround(by * 60);
        const auto now = static_cast<long long>(engine.clock().frameCount);
        if (fork("moved line", [&] {
              replaying = true;
              std::vector<std::string> variant = base;
              if (by < 0) variant[before] = fmt::format("wait {:g}", std::round((waits[before] + by) * 1e6) / 1e6);
              else variant.insert(variant.begin() + static_cast<std::ptrdiff_t>(actsAt[i]), fmt::format("wait {:g}", by));
              for (const std::string& st : variant) append(script, st);
              for (size_t a = 0; a < acts.size(); ++a)
                line.acts.push_back({acts[a][0].get<long long>() + (a >= i ? byFrames : 0), acts[a][1].get<std::string>(),
                                     acts[a][2].get<std::string>(), acts[a][3].get<double>() + (a >= i ? by : 0)});
              lastActionAt = engine.clock().time + static_cast<double>(line.acts.back().frame - now) / 60;
            }))
          return true;
      }
    return false;
  }

  // The decision point of a line of play: fork a child for each action, then go on waiting.
  void decide(Script& script) {
    if (root) {
      iterate(script);
      return;
    }
    if (replaying) {  // a moved line plays its own steps to the end, or to the end of play
      if (engine.clock().time >= settings.playSeconds) _exit(0);
      append(script, fmt::format("wait {:g}", settings.stepSeconds));
      return;
    }
    if (shared->done() || shared->over()) _exit(0);
    const double t = engine.clock().time;
    const std::uint64_t digest = worldDigest(engine);
    const bool still = digest == lastDigest;
    lastDigest = digest;
    if (t >= settings.playSeconds || !shared->visit(digest, taken, static_cast<std::uint32_t>(engine.clock().frameCount))) {
      if (still) checkStuck();  // a still world changes no more: judge it now
      _exit(0);
    }
    if (t < settings.decideSeconds) {
      if (GameObject* lv = level(); lv && lv->activeInHierarchy()) {
        const auto f = static_cast<long long>(engine.clock().frameCount);
        if (line.worlds.empty() || line.worlds.back().frame < f) line.worlds.push_back({f, levelDigest(engine, *lv), LevelOutcome::levelSeconds()});
        const std::vector<LevelAction> actions = levelActions(engine, *lv);
        if (taken >= limit && !actions.empty()) shared->limitHit.store(1);
        if (taken < limit)
          for (const LevelAction& a : actions) {
            if (shared->done() || shared->over()) _exit(0);
            if (fork(a.step, [&] {
                  ++taken;
                  lastActionAt = engine.clock().time;
                  tried.insert(a.object ? a.object->path() : a.step);
                  line.acts.push_back({static_cast<long long>(engine.clock().frameCount), a.step,
                                       a.object ? a.object->path() : std::string(), LevelOutcome::levelSeconds()});
                  append(script, a.step);
                  append(script, fmt::format("wait {:g}", settings.stepSeconds));
                }))
              return;
            if (!error.empty()) {
              std::snprintf(shared->failure, sizeof shared->failure, "%s", error.c_str());
              _exit(4);
            }
          }
      }
    }
    append(script, fmt::format("wait {:g}", settings.stepSeconds));
  }

  // A line stuck for good: undecided, and nothing left that the player has not tried. A line with
  // something untried waits for the player (level 4 waits for its pin once the gate is open), and
  // so does one with a pin that sprang back or went back in (it may be pulled again).
  void checkStuck() {
    if (stuckChecked || lastActionAt < 0) return;
    GameManager* gm = GameManager::_instance;
    if (gm && (gm->isLevelComplete || gm->isLevelFailed)) return;
    stuckChecked = true;
    if (GameObject* lv = level(); lv && lv->activeInHierarchy())
      for (const GameObject* o : actionObjects(engine, *lv))
        if (!tried.count(o->path()) || worthRetrying(*o)) return;
    if (shared->undecided.fetch_add(1) == 0)
      std::snprintf(shared->undecidedScript, sizeof shared->undecidedScript, "%s", scriptWith(0).c_str());
  }

  // After each frame of a line of play: has the level been decided? A line must be, at the latest
  // kDecidedWithinSeconds after its last action.
  void check() {
    // The worlds of the line every tenth of a second (a whole cycle of frames against physics
    // steps), beside those of its decision points.
    const auto f = static_cast<long long>(engine.clock().frameCount);
    if (f % 6 == 0 && (line.worlds.empty() || line.worlds.back().frame < f))
      if (GameObject* lv = level(); lv && lv->activeInHierarchy())
        line.worlds.push_back({f, levelDigest(engine, *lv), LevelOutcome::levelSeconds()});
    GameManager* gm = GameManager::_instance;
    if (!gm || !(gm->isLevelComplete || gm->isLevelFailed)) {
      if (lastActionAt >= 0 && engine.clock().time > lastActionAt + kDecidedWithinSeconds) checkStuck();
      return;
    }
    const bool won = gm->isLevelComplete && !gm->isLevelFailed;
    const int which = won ? 0 : 1;
    const std::string script = scriptWith(won ? kWinPageSeconds : kLossPageSeconds);
    if (won && !line.acts.empty()) {
      std::uint64_t pattern = 0;
      for (const auto& a : line.acts) pattern = pattern * 1099511628211ull + std::hash<std::string>{}(a.target);
      const std::uint64_t first =
          std::hash<std::string>{}(line.acts.front().target) ^ static_cast<std::uint64_t>(line.acts.front().frame);
      shared->offerLine(lineJson(script), first, pattern, replaying);
    }
    if (!shared->has(which)) shared->offer(which, script);
    _exit(0);
  }

  std::string lineJson(const std::string& script) const {
    nlohmann::json acts = nlohmann::json::array(), worlds = nlohmann::json::array();
    for (const auto& a : line.acts) acts.push_back({a.frame, a.step, a.target, a.at});
    for (const auto& w : line.worlds) worlds.push_back({w.frame, w.digest, w.at});
    return nlohmann::json{{"acts", acts}, {"worlds", worlds}, {"script", script}}.dump();
  }

  SolverResult result;
};

Solver::Solver(Engine& engine, ScriptHost& hands, SolverSettings settings)
    : impl_(std::make_unique<Impl>(engine, hands, settings)) {}

Solver::~Solver() = default;

SolverResult Solver::run() {
  Impl& s = *impl_;
  void* mem = mmap(nullptr, sizeof(Shared), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
  if (mem == MAP_FAILED) {
    s.result.error = fmt::format("no shared memory for the search: {}", std::strerror(errno));
    return s.result;
  }
  s.shared = new (mem) Shared();
  s.shared->deadlineNs = nowNs() + static_cast<std::int64_t>(s.settings.budgetSeconds * 1e9);
  s.shared->hintSimulations = s.settings.hintSimulations;

  Script script;
  script.onRunOut([&s](Script& sc) { s.decide(sc); });
  while (!s.stop) {
    if (!script.beforeFrame(s.hands, kFrame)) {
      if (!s.root) _exit(2);  // a step of the line failed: nothing to learn from it
      s.result.error = script.error();
      break;
    }
    if (s.stop) break;
    s.engine.frame(kFrame);
    if (!s.root) s.check();
  }

  SolverResult r = s.result;
  if (!s.error.empty()) r.error = s.error;
  if (s.shared->failure[0]) r.error = s.shared->failure;
  if (s.shared->found[0].load() == 2) r.win = s.shared->script[0];
  if (s.shared->found[1].load() == 2) r.loss = s.shared->script[1];
  for (int i = 0; i < std::min(s.shared->lines.load(), Shared::kLines); ++i) {
    if (!s.shared->linesReady[i].load()) continue;
    const auto j = nlohmann::json::parse(s.shared->line[i], nullptr, false);
    if (!j.is_object()) continue;
    WinningLine w;
    for (const auto& a : j["acts"]) w.acts.push_back({a[0].get<long long>(), a[1].get<std::string>(), a[2].get<std::string>(), a[3].get<double>()});
    for (const auto& x : j["worlds"]) w.worlds.push_back({x[0].get<long long>(), x[1].get<std::uint64_t>(), x[2].get<double>()});
    w.script = j["script"].get<std::string>();
    // The line the answer came from leads.
    if (r.win && w.script == *r.win) r.winningLines.insert(r.winningLines.begin(), std::move(w));
    else r.winningLines.push_back(std::move(w));
  }
  r.simulations = s.shared->simulations.load();
  if (const std::int64_t at = s.shared->bothAtNs.load()) r.hintSearchSeconds = static_cast<double>(nowNs() - at) / 1e9;
  r.crashes = s.shared->crashes.load();
  r.undecided = s.shared->undecided.load();
  r.undecidedScript = s.shared->undecidedScript;
  r.crashed = s.shared->crashed;
  s.shared->~Shared();
  munmap(mem, sizeof(Shared));
  return r;
}

}  // namespace fp::app
