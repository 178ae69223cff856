#pragma once
// The command line of the frostpin executable (the full list is in docs/cli.md and --help).

#include <cstdint>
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
  bool notifications = false;
  // The network as the game sees it: none (--offline), or there whatever the interfaces say.
  bool offline = false;
  bool online = false;
  std::optional<std::string> configBase;
  // No arguments at all: the plain start (a window, or the demo where there is no display).
  bool bare = false;
  std::optional<std::filesystem::path> dataDir;
  std::optional<int> level;
  std::optional<std::string> scene;
  std::string script;
  std::optional<float> seconds;
  std::optional<int> frames;
  std::optional<int> benchLiquid;
  // --bench-scene NAME: the frame profile of a scene ("Menu", "level:17", ...).
  std::optional<std::string> benchScene;
  // --solve N: find a win and a loss of level N; --budget: seconds of search allowed.
  std::optional<int> solve;
  std::optional<float> budget;
  // --hints FILE: with --solve, the level's hint table is written there (HintTable.h).
  std::optional<std::filesystem::path> hints;
  // --record FILE: the run's seed, level or scene and every input event by frame, written at
  // the end; --replay FILE plays such a file back.
  std::optional<std::filesystem::path> record;
  std::optional<std::filesystem::path> replay;
  // The random numbers' start; a fresh one, logged, when not given.
  std::optional<std::uint64_t> seed;
  std::optional<int> workers;  // physics worker threads, the main one included
  int windowWidth = 540;
  int windowHeight = 960;

  // Nothing on a bad command line, with the reason in `error`.
  static std::optional<Options> parse(int argc, const char* const* argv, std::string& error);
  static std::string helpText();
};

}  // namespace fp::app
