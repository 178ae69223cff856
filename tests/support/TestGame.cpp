#include "TestGame.h"

#include <cstdlib>
#include <stdexcept>
#include <system_error>

#include "platform/os/Browser.h"
#include "platform/prefs/Prefs.h"
#include "platform/random/Random.h"

namespace fp::test {

TempDir::TempDir() {
  std::string tmpl = (std::filesystem::temp_directory_path() / "frostpin-test-XXXXXX").string();
  if (!mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
  path_ = tmpl;
}

TempDir::~TempDir() {
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

TestGame::TestGame() {
  Prefs::install(Prefs::open(dir_.path()));
  // Every test starts the game's random numbers from the same place, so a failure repeats.
  random::seed(1);
  // Addresses the game opens are recorded, never handed to the system, and each test sees only
  // its own.
  Browser::openNothing();
  Browser::clearHistory();
}

TestGame::~TestGame() {
  Prefs::install(nullptr);
  Browser::clearHistory();
}

}  // namespace fp::test
