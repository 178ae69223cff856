// The soak: the game played for a long while, run after run in one data folder, the way a player
// and a hostile network would: random levels won, lost or tapped at random, starts from the splash
// with the remote configuration served, refused (oversized, redirected, with a DOCTYPE, not UTF-8,
// not XML) or absent, and now and then a run killed in the middle. Meant for the sanitizer build.
// After every run:
//
//   a run ended by anything but its own end or the soak's kill (a sanitizer report, an abort,
//   an uncaught exception), or printed a sanitizer report
//   the store does not open cleanly, or its coin total went down in a run that bought no hint
//   and no skin (hints and the shop's skins are the only things in play that spend coins)
//
// Usage: frostpin_soak [--seconds S] [--seed N] [--game PATH]; exits 1 on the first fault, with
// the run's command and the tail of its log.

#include "LocalServer.h"
#include "drill/LevelScripts.h"
#include "platform/log/Log.h"
#include "platform/prefs/Prefs.h"

#include <algorithm>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

using LevelScript = fp::drill::LevelScript;

std::string slurp(const fs::path& p) {
  std::ifstream in(p);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

std::string tail(const std::string& s, size_t n) { return s.size() <= n ? s : s.substr(s.size() - n); }

// The remote configuration in its forms: the sample as it is, and the ways a server can refuse it.
void serveConfigs(fp::test::LocalServer& server, const fs::path& sample) {
  const std::string common = slurp(sample / "allcomman.xml");
  const std::string menu = slurp(sample / "Casual.xml");
  server.text("/good/allcomman.xml", common);
  server.text("/good/Casual.xml", menu);
  server.unsized("/huge/allcomman.xml", 8u << 20);
  server.unsized("/huge/Casual.xml", 8u << 20);
  server.redirect("/moved/allcomman.xml", server.url("/moved/allcomman.xml"));
  server.redirect("/moved/Casual.xml", server.url("/good/Casual.xml"));
  server.text("/doctype/allcomman.xml", "<?xml version=\"1.0\"?><!DOCTYPE GameData [<!ENTITY a \"aaaa\">]>" + common);
  server.text("/doctype/Casual.xml", "<!DOCTYPE x SYSTEM \"file:///etc/passwd\"><x/>");
  std::string notUtf8 = common;
  if (const size_t at = notUtf8.find("Enjoying"); at != std::string::npos) notUtf8.replace(at, 2, "\xff\xfe");
  server.text("/bytes/allcomman.xml", notUtf8);
  server.bytes("/bytes/Casual.xml", "\xff\xfe\x00<\x00?", "application/xml");
  server.text("/broken/allcomman.xml", "<GameData><PopUpLvls RateInLvls=");
  server.status("/broken/Casual.xml", 500);
}

struct Run {
  std::vector<std::string> args;
  bool killed = false;  // the soak kills it midway
  double killAfter = 0;
};

std::string commandLine(const Run& r) {
  std::string s;
  for (const std::string& a : r.args) s += (s.empty() ? "" : " ") + ("'" + a + "'");
  return s;
}

}  // namespace

int main(int argc, char** argv) {
  double seconds = 60;
  unsigned seed = std::random_device{}();
  fs::path game;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--seconds" && i + 1 < argc) seconds = std::atof(argv[++i]);
    else if (a == "--seed" && i + 1 < argc) seed = static_cast<unsigned>(std::strtoul(argv[++i], nullptr, 10));
    else if (a == "--game" && i + 1 < argc) game = argv[++i];
    else {
      std::fprintf(stderr, "usage: frostpin_soak [--seconds S] [--seed N] [--game PATH]\n");
      return 2;
    }
  }
  std::error_code ec;
  if (game.empty()) game = fs::canonical("/proc/self/exe", ec).parent_path().parent_path() / "src" / "app" / "frostpin";
  const std::vector<LevelScript> levels = fp::drill::readLevelScripts(FP_LEVEL_SCRIPTS_DIR);
  if (levels.empty()) {
    std::fprintf(stderr, "soak: no level scripts in %s\n", FP_LEVEL_SCRIPTS_DIR);
    return 2;
  }
  fp::log::setConsoleLevel(fp::log::Level::Error);
  fp::test::LocalServer server;
  serveConfigs(server, fs::path(FP_ASSETS_DIR) / "config-sample");
  const char* bases[] = {"good", "huge", "moved", "doctype", "bytes", "broken"};

  std::mt19937 rng(seed);
  const auto pick = [&rng](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  const fs::path root = fs::temp_directory_path() / ("fp-soak-" + std::to_string(getpid()));
  fs::remove_all(root);
  const fs::path data = root / "data";
  fs::create_directories(data);
  const fs::path logFile = root / "run.log";

  int runs = 0, wins = 0, losses = 0, taps = 0, splashes = 0, kills = 0, served = 0, refused = 0, offline = 0;
  int lastMoney = 0, lastHints = 0;
  size_t lastSkins = 0;
  const auto started = std::chrono::steady_clock::now();
  const auto elapsed = [&] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count(); };
  while (elapsed() < seconds) {
    Run r;
    r.args = {game.string(), "--headless", "--no-render", "--fast", "--data-dir", data.string(), "--seed",
              std::to_string(pick(1, 1 << 30))};
    const int kind = pick(0, 9);
    const int net = pick(0, 7);
    if (net == 0) {
      r.args.push_back("--offline");
      ++offline;
    } else {
      const char* base = bases[net == 1 ? 0 : pick(0, 5)];
      r.args.insert(r.args.end(), {"--online", "--config-base", server.url(std::string("/") + base + "/")});
      (std::string(base) == "good" ? served : refused) += 1;
    }
    const LevelScript& l = levels[static_cast<size_t>(pick(0, static_cast<int>(levels.size()) - 1))];
    std::string script;
    if (kind <= 2) {
      // From the splash: the first-run questions are answered if asked, then the menu.
      r.args.insert(r.args.end(), {"--seconds", std::to_string(pick(3, 14))});
      script = "wait 0.5; tap 540 1300; wait 0.3; tap 540 1300; wait 9; tap 540 1400; wait 1; back";
      ++splashes;
    } else {
      r.args.insert(r.args.end(), {"--level", std::to_string(l.level)});
      if (kind <= 5) {
        script = l.win + "; wait 5; tap 540 1500; wait 0.2; tap 760 1500; wait 2";
        ++wins;
      } else if (kind <= 7) {
        script = l.loss + "; wait 2; tap 540 1500; wait 1";
        ++losses;
      } else {
        for (int i = pick(3, 25); i > 0; --i)
          script += "tap " + std::to_string(pick(0, 1079)) + " " + std::to_string(pick(0, 1919)) + "; wait " +
                    std::to_string(pick(0, 20) / 10.0) + "; ";
        script += "back; wait 1";
        ++taps;
      }
    }
    r.args.insert(r.args.end(), {"--do", script});
    if (pick(0, 9) == 0) {
      r.killed = true;
      r.killAfter = pick(5, 400) / 1000.0;
    }
    const pid_t pid = fork();
    if (pid == 0) {
      const int out = ::open(logFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      const int devnull = ::open("/dev/null", O_WRONLY);
      dup2(devnull, 1);
      dup2(out, 2);
      setenv("SDL_VIDEODRIVER", "offscreen", 0);
      setenv("SDL_AUDIODRIVER", "dummy", 1);
      // A sanitizer's report ends the run with a code of its own.
      setenv("ASAN_OPTIONS", "exitcode=86:detect_leaks=1", 0);
      setenv("UBSAN_OPTIONS", "exitcode=86:print_stacktrace=1", 0);
      std::vector<char*> av;
      for (std::string& a : r.args) av.push_back(a.data());
      av.push_back(nullptr);
      execv(av[0], av.data());
      _exit(127);
    }
    if (r.killed) {
      std::this_thread::sleep_for(std::chrono::duration<double>(r.killAfter));
      kill(pid, SIGKILL);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    ++runs;
    const std::string log = slurp(logFile);
    std::string fault;
    const bool killedBySoak = r.killed && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    if (killedBySoak) ++kills;
    if (log.find("ERROR: AddressSanitizer") != std::string::npos || log.find("ERROR: LeakSanitizer") != std::string::npos ||
        log.find("runtime error:") != std::string::npos)
      fault = "a sanitizer report";
    else if (!killedBySoak && !(WIFEXITED(status) && WEXITSTATUS(status) == 0))
      fault = WIFSIGNALED(status) ? "died of signal " + std::to_string(WTERMSIG(status))
                                  : "exit code " + std::to_string(WEXITSTATUS(status));
    if (fault.empty()) {
      fp::log::LogCapture capture;
      auto prefs = fp::Prefs::open(data);
      const int money = prefs->getInt("totalMoney");
      const int hints = prefs->getInt("hintsBought");
      const std::string owned = prefs->getString("skinsOwned");
      const size_t skins = owned.empty() ? 0 : static_cast<size_t>(std::count(owned.begin(), owned.end(), ',')) + 1;
      if (prefs->memoryOnly() || capture.contains("damaged")) fault = "the store did not open cleanly";
      else if (money < lastMoney && hints <= lastHints && skins <= lastSkins)
        fault = "the coin total went down from " + std::to_string(lastMoney) + " to " + std::to_string(money);
      lastMoney = money;
      lastHints = hints;
      lastSkins = skins;
    }
    if (!fault.empty()) {
      std::printf("soak (seed %u): run %d failed: %s\n  %s\n%s\n", seed, runs, fault.c_str(), commandLine(r).c_str(),
                  tail(log, 4000).c_str());
      return 1;
    }
  }
  fs::remove_all(root);
  std::printf("soak (seed %u): %d runs in %.0f s, no fault: %d level wins, %d losses, %d of random taps, %d from the "
              "splash; configuration served %d times, refused %d, offline %d; %d runs killed midway; coins %d\n",
              seed, runs, elapsed(), wins, losses, taps, splashes, served, refused, offline, kills, lastMoney);
  return 0;
}
