#pragma once
// The application as the operating system sees it: its identifier and product name, the data
// folder, and the request to quit. The main loop polls quitRequested() once per frame, so Quit()
// called from a button ends the run after the current frame.

#include <filesystem>
#include <string>
#include <string_view>

namespace fp {

class Application {
 public:
  static constexpr std::string_view kDefaultIdentifier = "com.frostpin.game";
  static constexpr std::string_view kDefaultProductName = "frostpin";

  // The package name the stores know the game by ("market://details?id=" + identifier()).
  static const std::string& identifier();
  static void setIdentifier(std::string id);
  static const std::string& productName();
  static void setProductName(std::string name);

  // Where the preference store lives: the folder given by setDataDir (the --data-dir option),
  // else fp::defaultDataDir().
  static std::filesystem::path dataDir();
  static void setDataDir(std::filesystem::path dir);

  // Ends the main loop after the current frame. Safe to call more than once.
  static void Quit();
  static bool quitRequested();
  // Forgets an earlier Quit(), for tests and for a fresh run in the same process.
  static void resetQuit();
};

}  // namespace fp
