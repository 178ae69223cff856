/*
 * Runs the game as a child process through the shell and turns its exit status, stdout and stderr
 * into values a test can check. Scripts come out of the level files, levelRun makes arguments of
 * them, run starts the process, and state() and the two page checks read the JSON it printed.
 * Output without JSON comes back as a value that is no object, not as an exception.
 */
#include "RunFrostpin.h"

#include <sys/wait.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>

#include <cstdio>
#include <fstream>
#include <sstream>

namespace fp::test {
namespace {

std::string quote(const std::string& s) {
  // Single quotes keep everything literal but the quote itself, which closes the string, adds an
  // escaped quote and reopens it: a'b becomes 'a'\''b'.
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

std::string slurp(const std::filesystem::path& p) {
  std::ifstream in(p);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

}  // namespace

std::vector<LevelScripts> readLevelScripts() {
  std::vector<LevelScripts> out;
  const std::regex name(R"(level(\d+)\.txt)");
  for (const auto& e : std::filesystem::directory_iterator(FROSTPIN_LEVELS_DIR)) {
    std::smatch m;
    const std::string file = e.path().filename().string();
    if (!std::regex_match(file, m, name)) continue;
    LevelScripts l;
    l.file = e.path();
    l.level = std::stoi(m[1]);
    std::ifstream in(e.path());
    for (std::string line; std::getline(in, line);) {
      if (line.rfind("seed: ", 0) == 0) l.seed = line.substr(6);
      if (line.rfind("win: ", 0) == 0) l.win = line.substr(5);
      if (line.rfind("loss: ", 0) == 0) l.loss = line.substr(6);
    }
    EXPECT_FALSE(l.seed.empty() || l.win.empty() || l.loss.empty()) << file << " lacks a seed, a win or a loss line";
    out.push_back(l);
  }
  // A directory is listed in no set order.
  std::sort(out.begin(), out.end(), [](auto& a, auto& b) { return a.level < b.level; });
  return out;
}

std::vector<std::string> levelRun(const LevelScripts& l, const std::string& script) {
  return {"--headless", "--no-render", "--fast", "--state", "--seed", l.seed, "--level", std::to_string(l.level), "--do", script};
}

bool showsPage(const nlohmann::json& state, const std::string& page) {
  if (!state.is_object() || !state.contains("pages")) return false;
  return std::any_of(state["pages"].begin(), state["pages"].end(), [&](const auto& p) { return p == page; });
}

bool showsPopUp(const nlohmann::json& state, const std::string& page) {
  if (!state.is_object() || !state.contains("popups")) return false;
  return std::any_of(state["popups"].begin(), state["popups"].end(), [&](const auto& p) { return p == page; });
}

nlohmann::json RunResult::state() const {
  const size_t start = out.find('{');
  if (start == std::string::npos) return nullptr;
  // Text before the first brace is skipped. The false turns a parse error into a discarded value
  // instead of a throw, and the page checks answer false for it.
  return nlohmann::json::parse(out.substr(start), nullptr, false);
}

RunResult Frostpin::run(const std::vector<std::string>& args) const {
  std::string cmd = "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy " + quote(FROSTPIN_EXE) + " --data-dir " +
                    quote(data_.path().string());
  for (const std::string& a : args) cmd += " " + quote(a);
  const auto errFile = scratch_.path() / "stderr.txt";
  // The pipe carries only stdout, so stderr goes to a file, overwritten by each run and read after
  // pclose, once the command has ended.
  cmd += " 2>" + quote(errFile.string());
  RunResult r;
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return r;
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) r.out.append(buf, n);
  const int status = pclose(p);
  // An end by signal has no exit status and gives -1, the same as a failed popen.
  r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  r.err = slurp(errFile);
  return r;
}

}  // namespace fp::test
