#pragma once
// The harness every test stands on: an engine with a manual clock at a fixed frame time, no
// window, a temporary data folder holding a fresh preference store, and log capture.
//
//   TestGame game;
//   auto& pin = game.create("Pin").addComponent<PullPin>();
//   game.frames(1);                   // first-frame hooks run
//   pin.onPress(PointerEvent{});      // a press on its collider, as the input system delivers it
//   game.run(1.6f);
//   EXPECT_TRUE(game.log.contains("ShowHud"));
//
// Every TestGame starts the game's random numbers from seed 1.

#include <filesystem>
#include <string>

#include "platform/log/Log.h"
#include "platform/scene/Engine.h"

namespace fp::test {

// A folder under /tmp removed with everything in it when the object goes.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

class TestGame {
 public:
  static constexpr float kFrame = 1.0f / 60.0f;

  TestGame();
  ~TestGame();

  Engine& engine() { return engine_; }
  Scene& scene() { return engine_.scene(); }
  const std::filesystem::path& dataDir() const { return dir_.path(); }

  GameObject& create(std::string name, GameObject* parent = nullptr) {
    return engine_.createObject(std::move(name), parent);
  }
  // Runs frames at 60 a second for `seconds` (rounded to whole frames).
  void run(float seconds) { engine_.runFor(seconds, kFrame); }
  void frames(int n) { engine_.runFrames(n, kFrame); }

  log::LogCapture log;

 private:
  TempDir dir_;
  Engine engine_;
};

}  // namespace fp::test
