// The solver's run (--solve N) and the demo's levels: both play levels by the solver's scripts.
#include <cmath>
#include <cstdio>
#include <fstream>
#include <algorithm>
#include <iostream>
#include <sstream>
#include <sys/wait.h>

#include <nlohmann/json.hpp>

#include "app/App.h"
#include "app/Solver.h"
#include "flow/HintTable.h"
#include "platform/audio/AudioDevice.h"
#include "platform/log/Log.h"
#include "platform/os/Application.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/prefs/Prefs.h"
#include "platform/random/Random.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/Engine.h"
#include "platform/services/AnalyticsClient.h"

namespace fp::app {
namespace {

// The seed of a search not given one: a fixed one, so that CI's answers are the same each time.
constexpr std::uint64_t kSolveSeed = 1;
constexpr double kDefaultBudget = 30;

std::string quote(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

struct FreshRun {
  int exitCode = -1;
  nlohmann::json state;
};

// The executable again, from a fresh start in a data folder of its own: what a player (or CI)
// gets when running the script by hand.
FreshRun runFresh(int level, std::uint64_t seed, const std::string& script) {
  FreshRun r;
  std::string tmpl = (std::filesystem::temp_directory_path() / "frostpin-replay-XXXXXX").string();
  const char* dir = mkdtemp(tmpl.data());
  if (!dir) return r;
  std::error_code ec;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  const std::string cmd = quote(exe.string()) + " --headless --no-render --fast --state --data-dir " + quote(dir) +
                          " --seed " + std::to_string(seed) + " --level " + std::to_string(level) + " --do " +
                          quote(script) + " 2>/dev/null";
  std::fflush(nullptr);
  if (FILE* p = popen(cmd.c_str(), "r")) {
    std::string out;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    const int status = pclose(p);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    const size_t start = out.find('{');
    if (start != std::string::npos) r.state = nlohmann::json::parse(out.substr(start), nullptr, false);
  }
  std::filesystem::remove_all(dir, ec);
  return r;
}

bool shows(const nlohmann::json& state, const char* page) {
  if (!state.is_object() || !state.contains("pages")) return false;
  for (const auto& p : state["pages"])
    if (p == page) return true;
  return false;
}

// What the fresh run showed at its end, for a message.
std::string pagesOf(const FreshRun& r) {
  if (r.exitCode != 0) return "exit code " + std::to_string(r.exitCode);
  return r.state.is_object() && r.state.contains("pages") ? "pages " + r.state["pages"].dump() : "no state";
}

// The win of `level` as `frostpin --solve` finds it: another process, since this one renders
// with threads of its own and must not fork.
std::optional<std::string> solvedWin(int level) {
  std::error_code ec;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  const std::string cmd = quote(exe.string()) + " --solve " + std::to_string(level) + " 2>/dev/null";
  std::fflush(nullptr);
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return std::nullopt;
  std::string out;
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
  pclose(p);
  std::istringstream in(out);
  for (std::string line; std::getline(in, line);)
    if (line.rfind("win: ", 0) == 0) return line.substr(5);
  return std::nullopt;
}

// The win script with three shots: before the first action, halfway from the last action to
// the win, and on the level-complete page at the end.
std::string withShots(const std::string& win, const std::string& prefix) {
  std::string why;
  auto parsed = Script::parse(win, why);
  if (!parsed || parsed->steps().empty()) return win;
  std::vector<std::string> steps;
  for (const ScriptStep& s : parsed->steps()) steps.push_back(s.text);
  const auto firstAction = std::find_if(steps.begin(), steps.end(), [](auto& s) { return s.rfind("wait ", 0) != 0; });
  steps.insert(firstAction, "shot " + prefix + "-1-start.png");
  const ScriptStep& last = parsed->steps().back();
  if (last.kind == ScriptStep::Kind::Wait) {
    // The solver's last wait is the way to the win's report plus the time its page takes to
    // open; a second after the report the frozen spider shows and the page is not yet up.
    const double toWin = std::max(0.0, static_cast<double>(last.seconds) - kWinPageSeconds);
    const double middle = std::min(toWin + 1.0, static_cast<double>(last.seconds) / 2);
    steps.back() = fmt::format("wait {:g}", middle);
    steps.push_back("shot " + prefix + "-2-middle.png");
    steps.push_back(fmt::format("wait {:g}", last.seconds - middle));
  }
  steps.push_back("shot " + prefix + "-3-win.png");
  std::string out;
  for (const std::string& s : steps) out += (out.empty() ? "" : "; ") + s;
  return out;
}

// The hint table of the winning lines found: each line's steps, keyed by the objects acted on
// before it, with the worlds the line stood in since its previous action. Every line was played
// to its win by the search from exactly where it stood; the answer's line also won again from a
// fresh start, which is what shows that a forked line plays as a fresh start does. Without that
// replay the table is left empty.
HintTable hintTable(int level, const SolverResult& r, bool winConfirmed) {
  HintTable table;
  table.level = level;
  auto ms = [](double seconds) { return std::round(seconds * 1000) / 1000; };
  for (const WinningLine& line : r.winningLines) {
    if (!winConfirmed) break;
    std::vector<std::string> taken;
    std::vector<double> takenAt;
    long long since = -1;
    for (const WinningLine::Act& act : line.acts) {
      const bool known = std::any_of(table.entries.begin(), table.entries.end(), [&](const HintEntry& e) {
        return e.taken == taken && e.takenAt == takenAt && e.next == act.step && e.at == ms(act.at);
      });
      if (!known) {
        HintEntry e{taken, act.step, act.target, ms(act.at), {}, takenAt};
        for (const WinningLine::World& w : line.worlds)
          if (w.frame > since && w.frame <= act.frame) e.worlds.push_back({ms(w.at), w.digest});
        if (!e.worlds.empty()) table.entries.push_back(std::move(e));
      }
      taken.push_back(act.target);
      takenAt.push_back(ms(act.at));
      since = act.frame;
    }
  }
  return table;
}

}  // namespace

void App::demoLevel(int level, int& shots) {
  const auto win = solvedWin(level);
  if (!win) {
    std::cout << "frostpin demo: level " << level << ": the solver found no win\n";
    return;
  }
  const std::string prefix = fmt::format("{}/{:02}-level{:02}", App::kDemoDir, ++shots, level);
  std::string why;
  auto script = Script::parse(withShots(*win, prefix), why);
  if (!script) {
    std::cout << "frostpin demo: level " << level << ": " << why << "\n";
    return;
  }
  // A fresh engine, as the script's fresh start: nothing kept from the scenes shown before it
  // (the promotion layer of the splash scene would open the menu and show adverts).
  tearDown();
  if (!setUp(true, true)) return;
  script_ = std::move(*script);
  failure_.clear();
  Prefs::current().setInt("selectedLevel", level);
  if (!openScene("InGame")) {
    std::cout << "frostpin demo: level " << level << ": " << failure_ << "\n";
    return;
  }
  loop(std::nullopt, std::nullopt);
  if (!failure_.empty()) std::cout << "frostpin demo: level " << level << ": " << failure_ << "\n";
  else std::cout << "frostpin demo: level " << level << " won by \"" << *win << "\" -> " << prefix << "-{1-start,2-middle,3-win}.png\n";
  script_ = Script{};
}

int App::runSolve() {
  const int level = *options_.solve;
  headless_ = true;
  options_.fast = true;
  options_.noRender = true;
  memoryStore_ = true;  // forked children each go on with their own copy of it
  if (!options_.seed) options_.seed = kSolveSeed;
  log::setConsoleLevel(log::Level::Warn);  // thousands of lines of play, each with its log
  const auto start = std::chrono::steady_clock::now();
  // A data folder of the search's own: what the game writes beside its store (analytics lines)
  // stays there, and each forked line of play gets a folder inside it.
  std::string tmpl = (std::filesystem::temp_directory_path() / "frostpin-solve-XXXXXX").string();
  const char* scratch = mkdtemp(tmpl.data());
  if (!scratch) {
    std::cerr << "frostpin: level " << level << ": no temporary folder for the search\n";
    return 1;
  }
  struct Cleanup {
    std::filesystem::path dir;
    ~Cleanup() {
      std::error_code ec;
      std::filesystem::remove_all(dir, ec);
    }
  } cleanup{scratch};
  options_.dataDir = scratch;
  // A forked line of play goes on exactly only when no other thread runs: the physics steps on
  // the main thread alone here, whatever --workers says (the results are the same either way).
  setDefaultPhysicsWorkers(1);
  if (!setUp(true, false)) return 2;
  AnalyticsClient::install(std::make_unique<AnalyticsClient>(cleanup.dir / AnalyticsClient::kFileName));
  AudioDevice::forceSilent(true);  // the sound device's thread would not survive a fork
  Prefs::current().setInt("selectedLevel", level);
  if (!openScene("InGame")) {
    std::cerr << "frostpin: level " << level << ": " << failure_ << "\n";
    return 1;
  }
  SolverSettings settings;
  settings.level = level;
  settings.budgetSeconds = options_.budget.value_or(kDefaultBudget);
  settings.scratch = cleanup.dir;
  Solver solver(*engine_, *this, settings);
  const SolverResult r = solver.run();
  if (!r.error.empty()) {
    std::cerr << "frostpin: level " << level << ": the search could not run: " << r.error << "\n";
    return 1;
  }

  // Every answer must replay from a fresh start before it is given.
  const std::uint64_t seed = *options_.seed;
  std::vector<std::string> problems;
  auto confirm = [&](const std::optional<std::string>& script, const char* what) {
    if (!script) {
      problems.push_back(r.exhausted ? fmt::format("no {} in any line of play of up to {} actions (one each {:g} s, in the "
                                                   "first {:g} s)",
                                                   what, r.depth, settings.stepSeconds, settings.decideSeconds)
                                     : fmt::format("no {} found within the budget of {:g} s", what, settings.budgetSeconds));
      return;
    }
    const FreshRun fresh = runFresh(level, seed, *script);
    const bool won = what == std::string("win");
    const bool ok = fresh.exitCode == 0 && (won ? shows(fresh.state, "LevelComplete")
                                               : shows(fresh.state, "LevelFailed") && !shows(fresh.state, "LevelComplete"));
    if (ok) {
      std::cout << what << ": " << *script << "\n";
      return;
    }
    problems.push_back(fmt::format("the {} found does not replay from a fresh start ({}): {}", what, pagesOf(fresh), *script));
  };
  const size_t problemsBefore = problems.size();
  confirm(r.win, "win");
  const bool winConfirmed = r.win && problems.size() == problemsBefore;
  confirm(r.loss, "loss");
  const HintTable table = hintTable(level, r, winConfirmed);
  if (options_.hints) {
    std::ofstream out(*options_.hints, std::ios::binary | std::ios::trunc);
    out << table.toText();
    if (!out.flush()) problems.push_back(fmt::format("cannot write the hint table to {}", options_.hints->string()));
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::cout << fmt::format("hints: {} entries from {} winning lines, {:.2f} s of search for them\n", table.entries.size(),
                           r.winningLines.size(), r.hintSearchSeconds);
  std::cout << fmt::format("level {}: {} simulations in {:.2f} s (seed {}, up to {} actions)\n", level, r.simulations,
                           seconds, seed, r.depth);
  std::cout.flush();
  if (r.undecided)
    problems.push_back(fmt::format("{} lines of play were neither won nor lost {:g} s after their last action, the first "
                                   "(seed {}): {}",
                                   r.undecided, kDecidedWithinSeconds, seed, r.undecidedScript));
  if (r.crashes)
    problems.push_back(fmt::format("{} lines of play crashed the game, the first after: {}", r.crashes, r.crashed));
  for (const std::string& p : problems) std::cerr << "frostpin: level " << level << ": " << p << "\n";
  return problems.empty() ? 0 : 1;
}

}  // namespace fp::app
