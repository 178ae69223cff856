#pragma once
// The command line of the frostpin executable (the full list is in docs/cli.md and --help).

#include <filesystem>
#include <optional>
#include <string>

namespace fp::app {

struct Options {
  bool help = false;
  bool headless = false;
  bool noRender = false;
  bool fast = false;
  bool state = false;
  bool checkScenes = false;
  bool liquid = false;
  // No arguments at all: the plain start (a window, or the demo where there is no display).
  bool bare = false;
  std::optional<std::filesystem::path> dataDir;
  std::optional<int> level;
  std::optional<std::string> scene;
  std::string script;
  std::optional<float> seconds;
  std::optional<int> frames;
  std::optional<int> benchLiquid;
  std::optional<int> workers;  // physics worker threads, the main one included
  int windowWidth = 540;
  int windowHeight = 960;

  // Nothing on a bad command line, with the reason in `error`.
  static std::optional<Options> parse(int argc, const char* const* argv, std::string& error);
  static std::string helpText();
};

}  // namespace fp::app
