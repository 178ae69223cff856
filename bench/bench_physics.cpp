// Physics and pointer costs: one step of the liquid workload (the container and pins of our
// liquid-level benchmark, balls of radius 0.08 units) resting and pouring; the cart sensor's 3D
// ray; the pointer pick; spawning balls.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "TestGame.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/BoxCollider3D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Physics3D.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/Camera.h"

namespace {

constexpr float kStep = 1.0f / 60.0f;

struct Liquid {
  fp::test::TestGame game;
  fp::GameObject* middlePin = nullptr;
  int frame = 0;

  // `parallelFrom`: awake bodies from which the workers share a step (0: always).
  explicit Liquid(int balls, int workers = 1, int parallelFrom = 0) {
    fp::log::setConsoleLevel(fp::log::Level::Warn);
    game.engine().physicsWorkers = workers;
    fp::installPhysics(game.engine());
    fp::Physics2D::setParallelFromAwake(parallelFrom);
    fp::Physics2D::setGravity({0, -9.8f});
    fp::Physics2D::setIterations(8, 3);
    struct Box {
      const char* name;
      float cx, cy, hw, hh;
    };
    for (const Box& b : {Box{"floor", 5.40f, 0.35f, 5.10f, 0.15f}, Box{"left", 0.45f, 10.70f, 0.15f, 10.50f},
                         Box{"right", 10.35f, 10.70f, 0.15f, 10.50f}, Box{"pin1", 6.60f, 2.50f, 3.60f, 0.05f},
                         Box{"pin2", 5.40f, 4.50f, 4.80f, 0.05f}, Box{"pin3", 3.00f, 6.50f, 2.40f, 0.05f}}) {
      fp::GameObject& o = game.create(b.name);
      o.transform().setPosition({b.cx, b.cy, 0});
      auto& c = o.addComponent<fp::BoxCollider2D>();
      c.size = {2 * b.hw, 2 * b.hh};
      c.friction = 0.1f;
      if (std::string(b.name) == "pin2") middlePin = &o;
    }
    fp::GameObject& pool = game.create("liquid");
    for (int i = 0; i < balls; ++i) {
      const int row = i / 57, col = i % 57;
      fp::GameObject& ball = game.create("ball", &pool);
      ball.transform().setPosition({0.70f + 0.165f * col + 0.0825f * (row % 2), 6.80f + 0.1429f * row, 0});
      ball.addComponent<fp::Rigidbody2D>().continuous = false;
      auto& c = ball.addComponent<fp::CircleCollider2D>();
      c.radius = 0.08f;
      c.friction = 0.1f;
      c.density = 1;
    }
  }
  void step() {
    if (++frame == 120) middlePin->setActive(false);
    fp::Physics2D::step(kStep);
  }
  void stepTo(int f) {
    while (frame < f) step();
  }
};

// Steps 120 to 300: pin 2 is gone and the liquid pours onto pin 1 and the floor. Arguments: balls,
// worker threads (the stepping one included), every step on all of them. Where the serial and
// the threaded figures cross is the world's point of going parallel (Physics2D::kParallelFromAwake).
void BM_LiquidStepPouring(benchmark::State& state) {
  Liquid liquid(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  liquid.stepTo(119);
  for (auto _ : state) liquid.step();
  state.counters["contacts"] = fp::Physics2D::contactCount();
}

// The same with the world choosing: serial below its point, on 4 workers from it.
void BM_LiquidStepPouringChosen(benchmark::State& state) {
  Liquid liquid(static_cast<int>(state.range(0)), 4, fp::Physics2D::kParallelFromAwake);
  liquid.stepTo(119);
  double parallel = 0;
  for (auto _ : state) {
    liquid.step();
    parallel += fp::Physics2D::stepWorkerCount() > 1 ? 1 : 0;
  }
  state.counters["parallel_steps"] = benchmark::Counter(parallel, benchmark::Counter::kAvgIterations);
}

// After 600 steps: what is left of the pour, mostly at rest.
void BM_LiquidStepResting(benchmark::State& state) {
  Liquid liquid(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  liquid.stepTo(600);
  for (auto _ : state) liquid.step();
  state.counters["contacts"] = fp::Physics2D::contactCount();
}

BENCHMARK(BM_LiquidStepPouring)
    ->ArgsProduct({{500, 1000, 2000, 3000, 5000, 8000}, {1, 2, 3, 4}})
    ->Iterations(180)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LiquidStepPouringChosen)
    ->Arg(500)->Arg(1000)->Arg(2000)->Arg(3000)->Arg(5000)->Arg(8000)
    ->Iterations(180)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LiquidStepResting)
    ->ArgsProduct({{500, 2000, 5000}, {1, 2, 4}})
    ->Iterations(120)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// Adding the two components to 2000 new objects and their entering the world.
void BM_SpawnBalls(benchmark::State& state) {
  fp::log::setConsoleLevel(fp::log::Level::Warn);
  std::unique_ptr<fp::test::TestGame> game;
  for (auto _ : state) {
    state.PauseTiming();
    game.reset();  // the last run's world goes untimed
    game = std::make_unique<fp::test::TestGame>();
    fp::installPhysics(game->engine());
    fp::GameObject& pool = game->create("liquid");
    state.ResumeTiming();
    for (int i = 0; i < state.range(0); ++i) {
      fp::GameObject& ball = game->create("ball", &pool);
      ball.transform().setPosition({0.01f * i, 1, 0});
      ball.addComponent<fp::Rigidbody2D>().continuous = false;
      ball.addComponent<fp::CircleCollider2D>().radius = 0.08f;
    }
    benchmark::DoNotOptimize(fp::Physics2D::bodyCount());
  }
}
BENCHMARK(BM_SpawnBalls)->Arg(2000)->Unit(benchmark::kMillisecond);

// A level's 3D colliders: stones, spiders, markers, some on layer 8.
void addSensorTargets(fp::test::TestGame& game) {
  for (int i = 0; i < 24; ++i) {
    fp::GameObject& o = game.create("target" + std::to_string(i));
    o.transform().setPosition({3.0f + i, (i % 3) * 2.0f - 2.0f, 0});
    if (i % 4 == 0) o.setLayer(8);
    o.addComponent<fp::BoxCollider3D>();
  }
}

// The cart sensor's ray: once per physics step, 6 units along x, all layers but 8.
void BM_CartSensorRay(benchmark::State& state) {
  fp::log::setConsoleLevel(fp::log::Level::Warn);
  fp::test::TestGame game;
  fp::installPhysics(game.engine());
  addSensorTargets(game);
  float x = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(fp::Physics3D::raycast({x, 0, 0}, {1, 0, 0}, 6, fp::Physics3D::allLayersBut(8)));
    x = x > 20 ? 0 : x + 0.1f;
  }
}
BENCHMARK(BM_CartSensorRay)->Unit(benchmark::kNanosecond);

// The pointer pick of a press: 2D colliders under the point among 2000 balls and 30 pins, and
// the camera's ray through the 3D colliders; then the press and release are routed.
struct PressLevel {
  fp::test::TestGame game;
  fp::InputSystem* input = nullptr;
  glm::vec2 px{0.0f};
  PressLevel();
};

PressLevel::PressLevel() {
  fp::log::setConsoleLevel(fp::log::Level::Warn);
  fp::installPhysics(game.engine());
  input = &fp::installInput(game.engine());
  fp::GameObject& cam = game.create("Main Camera");
  cam.setTag("MainCamera");
  cam.transform().setPosition({5.4f, 9.6f, 10});
  cam.addComponent<fp::Camera>();
  for (int i = 0; i < 30; ++i) {
    fp::GameObject& pin = game.create("pin");
    pin.transform().setPosition({1.0f + (i % 5) * 2, 2.0f + (i / 5) * 3, 0});
    pin.addComponent<fp::BoxCollider2D>().size = {1.5f, 0.1f};
  }
  for (int i = 0; i < 2000; ++i) {
    fp::GameObject& ball = game.create("ball");
    ball.transform().setPosition({0.7f + 0.165f * (i % 57), 6.8f + 0.1429f * (i / 57), 0});
    ball.addComponent<fp::Rigidbody2D>();
    ball.addComponent<fp::CircleCollider2D>().radius = 0.08f;
  }
  addSensorTargets(game);
  fp::Physics2D::bodyCount();  // everything in the world before timing
  px = cam.getComponent<fp::Camera>()->worldToScreen({3.0f, 8.0f, 0});
}

void BM_PointerPressOnLiquidLevel(benchmark::State& state) {
  PressLevel level;
  for (auto _ : state) {
    fp::Input::injectDown(level.px);
    fp::Input::injectUp(level.px);
    level.input->input();
  }
}

// A drag frame: one move routed to the pressed object.
void BM_PointerDragFrame(benchmark::State& state) {
  PressLevel level;
  fp::Input::injectDown(level.px);
  level.input->input();
  float dx = 0;
  for (auto _ : state) {
    fp::Input::injectMove(level.px + glm::vec2(dx, 0));
    level.input->input();
    dx = dx > 100 ? 0 : dx + 1;
  }
}
BENCHMARK(BM_PointerDragFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PointerPressOnLiquidLevel)->Unit(benchmark::kMicrosecond);

}  // namespace
