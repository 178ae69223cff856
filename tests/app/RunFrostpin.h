#pragma once
// Runs the built frostpin executable headless in a fresh data folder and reads what it printed.

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "TestGame.h"

namespace fp::test {

struct RunResult {
  int exitCode = -1;
  std::string out;
  std::string err;
  // The --state object; null when stdout held no JSON.
  nlohmann::json state() const;
};

// A level's scripts as the solver found them (tests/levels/levelNN.txt).
struct LevelScripts {
  std::filesystem::path file;
  int level = 0;
  std::string seed;
  std::string win;
  std::string loss;
};
// Every file of tests/levels, by level; a file that does not parse fails the calling test.
std::vector<LevelScripts> readLevelScripts();

// The options of a fresh headless run of one level by script: --level N --seed S --do SCRIPT.
std::vector<std::string> levelRun(const LevelScripts& l, const std::string& script);

// What a fresh install's first run from the splash asks before anything else: the question
// about personalised adverts (answered no) and the welcome gift (claimed). A script that starts
// from the splash in a fresh data folder begins with it.
inline constexpr const char* kFirstRunAnswers =
    "wait 0.5; press AdConsentPage/PopUp/Decline; wait 0.2; press WelcomeGiftPage/PopUp/ClaimBtn; ";

// Whether a --state report shows the page.
bool showsPage(const nlohmann::json& state, const std::string& page);
// The same for the pop-up pages (Page.popup).
bool showsPopUp(const nlohmann::json& state, const std::string& page);

class Frostpin {
 public:
  // Options go through the shell, each one quoted.
  RunResult run(const std::vector<std::string>& args) const;
  const std::filesystem::path& dataDir() const { return data_.path(); }

 private:
  TempDir data_;
  TempDir scratch_;
};

}  // namespace fp::test
