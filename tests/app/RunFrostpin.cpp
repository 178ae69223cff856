#include "RunFrostpin.h"

#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <sstream>

namespace fp::test {
namespace {

std::string quote(const std::string& s) {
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

nlohmann::json RunResult::state() const {
  const size_t start = out.find('{');
  if (start == std::string::npos) return nullptr;
  return nlohmann::json::parse(out.substr(start), nullptr, false);
}

RunResult Frostpin::run(const std::vector<std::string>& args) const {
  std::string cmd = "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy " + quote(FROSTPIN_EXE) + " --data-dir " +
                    quote(data_.path().string());
  for (const std::string& a : args) cmd += " " + quote(a);
  const auto errFile = scratch_.path() / "stderr.txt";
  cmd += " 2>" + quote(errFile.string());
  RunResult r;
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return r;
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) r.out.append(buf, n);
  const int status = pclose(p);
  r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  r.err = slurp(errFile);
  return r;
}

}  // namespace fp::test
