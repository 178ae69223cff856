#pragma once
// One run of the frostpin executable: it sets up the engine with the systems that exist (scene
// files, physics, rendering, UI, audio), opens the first scene, runs the main loop with the
// script, and reports.
//
// The main loop, one frame:
//   1. window events unless headless (quit, F11; pointer and back key go to the input system; the
//      renderer follows the window's size)
//   2. the script's steps that are due (they act as the player's pointer)
//   3. the engine's frame (input, physics, hooks, delayed calls, tweens, render)
//   4. stop when the run's limit is reached, the script has ended, or the game quit
//   5. wait for the next frame unless --fast (a window waits on its vsync)
//
// Everything a run does follows from its seed, its start and its inputs: fast runs, recordings
// and replays load scenes in a fixed amount of work per frame, never in a slice of wall-clock
// time, so a load lasts the same frames whatever the machine.

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include <glm/glm.hpp>

#include "app/Options.h"
#include "app/Recording.h"
#include "app/Script.h"

namespace fp {
class Engine;
class RenderSystem;
}  // namespace fp

namespace fp::app {

class App : private ScriptHost {
 public:
  App(Options options, std::filesystem::path exeDir);
  ~App() override;

  // The process exit code: 0 done, 1 a failed step or scene, 2 start-up impossible.
  int run();

  // For a host that owns the main loop (the browser calls once a frame): start() sets up a game
  // run as run() does and opens its scene, false (with the reason on stderr) when it cannot;
  // then turn(dt) once a frame, steps 1 to 3, until it returns false.
  bool start();
  bool turn(float dt);
  // What such a host's test hooks ask between frames: an object's centre in design px, found as
  // the script's press finds it, and the run's state as --state prints it.
  std::optional<glm::vec2> objectCentre(const std::string& path, std::string& error) { return centreOf(path, error); }
  std::string stateJson() const;

  // Where the demo of a machine without a display writes its screenshots.
  static constexpr const char* kDemoDir = "frostpin-demo";

 private:
  // The steps before any run: the assets folder, the physics workers.
  void prepare();
  int runGame();
  // A game run up to its loop: the script, the configuration base, the store, the first scene.
  // An exit code when the run cannot start; opened_ says whether the scene opened.
  std::optional<int> startGame();
  int runDemo();
  int listNotifications();
  // --solve N (AppSolve.cpp): the search, then each answer replayed fresh before it is printed.
  int runSolve();
  int runReplay();
  // One demo level played to its win by the solver's script, with three shots.
  void demoLevel(int level, int& shots);
  bool setUp(bool headless, bool render);
  // $FROSTPIN_KILL_AT, for the crash drill: "frame:N" kills the process with SIGKILL after frame
  // N; "before:NAME" and "after:NAME" just before and just after the first delayed call NAME runs.
  void armDrillKill();
  void tearDown();
  // Opens `name` ("" = build list entry 0); false, with a message, when it cannot.
  bool openScene(const std::string& name);
  void loop(std::optional<float> seconds, std::optional<int> frames);
  // Starts writing down the run's input events and frame lengths (--record).
  void startRecording();
  bool pollWindow();

  void pointerDown(glm::vec2 design) override;
  void pointerMove(glm::vec2 design) override;
  void pointerUp(glm::vec2 design) override;
  std::optional<glm::vec2> centreOf(const std::string& path, std::string& error) override;
  void back() override;
  bool shot(const std::string& file, std::string& error) override;

  Options options_;
  std::filesystem::path exeDir_;
  std::unique_ptr<Engine> engine_;
  RenderSystem* render_ = nullptr;
  Script script_;
  std::string failure_;
  long long frames_ = 0;
  long long killAtFrame_ = -1;
  double seconds_ = 0;
  double longestFrameMs_ = 0;
  bool headless_ = false;
  // The store lives in memory only (the solver forks; the demo leaves a player's progress alone).
  bool memoryStore_ = false;
  std::optional<Recording> recording_;
  bool replaying_ = false;
  bool opened_ = false;
  std::chrono::steady_clock::time_point frameStart_{};  // the last engine frame's start, for the pacing
};

}  // namespace fp::app
